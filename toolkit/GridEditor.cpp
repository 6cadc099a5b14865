/*
 * Puts a line edit over a grid cell and reports what the user types through onEdited. Open creates
 * a new line edit each time, and this object filters its events to close it on certain keys or on
 * loss of focus. editor_ is null whenever no editor is open, and the other methods rely on that.
 */
#include "toolkit/GridEditor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace toolkit {

GridEditor::GridEditor(QWidget& grid, QWidget& viewport) : grid_(grid), viewport_(viewport) {}

GridEditor::~GridEditor() {
    // The line edit is a child of the viewport and may outlive this object, so it must not call
    // back into it.
    onEdited = nullptr;
    if (editor_ != nullptr) {
        editor_->removeEventFilter(this);
        editor_->disconnect(this);
    }
}

bool GridEditor::IsOpen() const {
    return editor_ != nullptr;
}

void GridEditor::Open(const QString& text, const QRect& cell, QEvent* forward) {
    auto* editor = new QLineEdit(&viewport_);
    editor->setFrame(false);
    editor->setText(text);
    // textEdited comes from the user's edits only, so a setText from Show does not return through
    // onEdited.
    connect(editor, &QLineEdit::textEdited, this, [this](const QString& edited) {
        if (onEdited) {
            onEdited(edited);
        }
    });
    editor->installEventFilter(this);
    editor_ = editor;
    editor->setGeometry(cell);
    QWidget::setTabOrder(&grid_, editor);
    editor->selectAll();
    editor->show();
    editor->setFocus();
    // Sent last, when the text is selected, so that a typed character replaces it.
    if (forward != nullptr) {
        QCoreApplication::sendEvent(editor, forward);
    }
}

void GridEditor::Close() {
    QLineEdit* editor = editor_;
    if (editor == nullptr) {
        return;
    }
    // Cleared first, because moving the focus and hiding can bring a focus-out event; a nested
    // Close then finds nothing to do.
    editor_ = nullptr;
    editor->removeEventFilter(this);
    editor->disconnect(this);
    if (editor->hasFocus()) {
        grid_.setFocus();
    }
    editor->hide();
    // Close can run inside the line edit's own event handling, so deletion waits for the event
    // loop.
    editor->deleteLater();
}

void GridEditor::Place(const QRect& cell) {
    if (editor_ != nullptr) {
        editor_->setGeometry(cell);
    }
}

void GridEditor::Show(const QString& text) {
    // The cell echoes each keystroke back; setting the same text again would move the cursor.
    if (editor_ != nullptr && editor_->text() != text) {
        editor_->setText(text);
    }
}

void GridEditor::Forward(QEvent* event) {
    if (editor_ != nullptr) {
        QCoreApplication::sendEvent(editor_, event);
    }
}

bool GridEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_ || editor_ == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Cancel)) {
            Close();
            return true;
        }
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Enter:
        case Qt::Key_Return:
            Close();
            return true;
        default:
            return false;
        }
    }
    case QEvent::ShortcutOverride:
        // Escape belongs to the editor, not to a shortcut of the window.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
            // Accepting the override makes Qt deliver Escape as an ordinary key press, which the
            // case above turns into Close.
            event->accept();
            return true;
        }
        return false;
    case QEvent::FocusOut:
        // Another window or widget took the focus; a pop-up menu over the editor does not count.
        if (!editor_->isActiveWindow() || QApplication::focusWidget() != editor_) {
            Close();
        }
        return false;
    default:
        return false;
    }
}

} // namespace toolkit
