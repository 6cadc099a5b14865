#pragma once

#include <QAbstractButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

class StringGrid;

// Helpers that drive the program's real windows from tests, as a user would.
namespace uitest {

// While alive, records the text of every message box in order and closes each box
// by clicking its real OK button. Steps queued by WhenModal are then never given a message box.
// A log made while another lives records in its place until it goes.
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    QStringList texts;
};

// While alive, records every note said at an edit box (a refused or cut typing or paste): its text and its box.
class BoxNoteLog {
public:
    BoxNoteLog();
    ~BoxNoteLog();
    BoxNoteLog(const BoxNoteLog&) = delete;
    BoxNoteLog& operator=(const BoxNoteLog&) = delete;

    QStringList texts;
    QList<const QWidget*> boxes;
};

// While alive, message boxes open as they do for the user, for a step queued by WhenModal to answer; the
// message logs alive record nothing meanwhile.
class MessageBoxesUnlogged {
public:
    MessageBoxesUnlogged();
    ~MessageBoxesUnlogged();
    MessageBoxesUnlogged(const MessageBoxesUnlogged&) = delete;
    MessageBoxesUnlogged& operator=(const MessageBoxesUnlogged&) = delete;
};

// Runs `step` with the next modal dialog as soon as it is open (inside its event loop).
// Call it before the action that opens the dialog. Steps queue up in order.
void WhenModal(std::function<void(QWidget* dialog)> step);
// True when every step queued by WhenModal has run.
bool AllModalStepsRan();
// Drops steps that never ran, so one failing test does not answer the next test's dialogs.
void ClearModalSteps();

// The visible button of `root` whose text is `text` (mnemonic ampersands ignored), or null.
QAbstractButton* FindButton(QWidget* root, const QString& text);
// Clicks the button with the mouse; fails the test when there is no such button.
void ClickButton(QWidget* root, const QString& text);

// The child of `root` with this object name and type, or null.
template <class T> T* Find(QWidget* root, const char* objectName) {
    return root->findChild<T*>(QString::fromLatin1(objectName));
}

// Answers the next file dialog by typing the path into its name box and pressing Enter,
// or by pressing its cancel button.
void AnswerFileDialog(const QString& path);
void CancelFileDialog();

// Types `text` into `widget` one character at a time as key presses carrying that character,
// for texts QTest::keyClicks cannot send (Cyrillic, characters outside Latin-1).
void TypeText(QWidget* widget, const QString& text);

// Clicks a grid cell, fixed or not, where it shows; scroll it into view first if need be.
void ClickCell(StringGrid& grid, int col, int row, Qt::MouseButton button = Qt::LeftButton);
// Double-clicks a cell as a user does: a click, then the second press of the double click.
void DoubleClickCell(StringGrid& grid, int col, int row);

// Closes a window as its title bar's close box does.
void CloseByCloseBox(QWidget* window);

// How a user answers the confirmation dialog: one of its buttons, its close box, or Enter on the focused button.
enum class Answer { Confirm, Decline, CloseBox, Enter };
void AnswerWith(QWidget* dialog, Answer answer);

// Fails the test for every dialog or message box still open, and for every step queued by WhenModal that
// never got its dialog; then closes them, so the next test starts clean. The windows that stay on top
// (the note windows, the edit-position window) are modeless and may stay open.
void ExpectNoDialogLeftOpen();

// The fixture of window tests: after each test, ExpectNoDialogLeftOpen, while the windows still exist.
class WindowTest : public testing::Test {
protected:
    void TearDown() override { ExpectNoDialogLeftOpen(); }
};

// Processes events until `condition` holds or `ms` pass; returns the condition.
bool WaitFor(const std::function<bool()>& condition, int ms = 5000);

} // namespace uitest
