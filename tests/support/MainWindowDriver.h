#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <Qt>

#include <functional>

class MirvalApp;
class QWidget;
class StringGrid;

// Drives the whole program's main window in window tests, as a user does.
namespace apptest {

// Makes the main window the active window and waits until it is; false when it never became so.
bool ActivateMainWindow(MirvalApp& app);
// Gives `widget` the keyboard focus and waits until it has it.
bool FocusOn(QWidget* widget);
// Presses `key` (Ctrl+`key` unless told otherwise) in the active window, as the keyboard would: the focused control
// gets it.
void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier);
// Chooses a main-menu item by its name (N12, NHelp) with the mouse: opens its menu on the menu bar,
// then each submenu on the way, and clicks the item. Fails the test when an item on the way is missing.
void ChooseMenuItem(MirvalApp& app, const char* name);
// Chooses an item of a grid's pop-up menu by its name (NNew): right-clicks the grid's current cell, or the point
// given in the grid's coordinates, and clicks the item.
void ChoosePopupItem(StringGrid& grid, const char* name);
void ChoosePopupItemAt(StringGrid& grid, QPoint at, const char* name);
// The texts of one row of a grid, fixed cells included.
QStringList GridRow(const StringGrid& grid, int row);

// Records every command the main window's menus and shortcuts run, in order.
class CommandLog {
public:
    explicit CommandLog(MirvalApp& app);
    ~CommandLog();
    CommandLog(const CommandLog&) = delete;
    CommandLog& operator=(const CommandLog&) = delete;

    QStringList handlers;

private:
    MirvalApp& app_;
};

// While alive, closes every modal window that opens (as its close box would), so a command whose
// dialog a test does not care about cannot block it.
class ModalCloser {
public:
    ModalCloser();

private:
    QTimer timer_;
};

// Counts the events of one type that reach a widget (shows of a dialog, closes of a window).
class EventCounter : public QObject {
public:
    EventCounter(QObject* target, int type);
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int type_;
};

// Runs the program's message loop, as main() does, with `first` posted as its first event.
// Returns the loop's exit code: 0 when the program ended itself, kStillRunning when it was
// still running after `ms`.
inline constexpr int kStillRunning = 77;
int RunMessageLoop(const std::function<void()>& first, int ms);

} // namespace apptest
