#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;

// A note window: a read-only memo with a flat border and the no-entry cursor, 289 x 86 with a
// 4-pixel margin, staying above the other windows.
//
// Its place was chosen on an 800 x 600 screen with the main window centred on it. It keeps that place
// beside the main window wherever the main window stands (centred on a larger screen, moved, resized),
// inside the screen but for a quarter of it; once the user moves it, it keeps the new place beside the main window
// instead.
//
// It never takes the keyboard: it shows without activation and a click cannot focus it, so the
// main window keeps its focus while a note shows. Only its command shows and hides it: a close
// request (Alt+F4, the window manager) is ignored, so the menu's check marks always match.
// Window managers do not all honour a title bar without buttons (some keep a close box
// whatever the hints say), so the window draws its own caption: dragging it moves the window,
// dragging the margin resizes it.
class NoteWindow : public QWidget {
    Q_OBJECT
public:
    NoteWindow(const char* formName, const char* caption, int left, int top);

    QPlainTextEdit* Memo() const { return memo_; }
    // The window it stands beside and moves with.
    void Follow(QWidget* mainWindow);
    QLabel* Caption() const { return caption_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Qt::Edges EdgesAt(QPoint point) const;
    void Place();

    // Where it stood on the screen it was placed on.
    QPoint designed_;
    QPointer<QWidget> mainWindow_;
    // From the main window's frame to this window's; set at the first show.
    std::optional<QPoint> offset_;
    // Set by a drag of the caption or the margin, until the main window moves next.
    bool userMoving_ = false;

    QLabel* caption_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
};
