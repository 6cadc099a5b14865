/*
 * Runs dialogs modally and reports how they were closed. For a form, ShowModal clears the result
 * and enters exec(); CloseWith or reject then records a result and ends that loop, and a run that
 * recorded none counts as Cancel. Forms and plain Qt dialogs alike get the stay-on-top hint before
 * they show and an ActivationReturn that lives until they have closed.
 */
#include "toolkit/Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace toolkit {

Form::Form(QWidget* parent, Qt::WindowFlags flags) : ActivationHook<QDialog>(parent, flags) {}

ModalResult Form::ShowModal() {
    // A form shown a second time still holds its last result, and reject would keep that instead
    // of Cancel.
    modalResult_ = ModalResult::None;
    KeepAboveStayOnTopWindows(*this);
    const ActivationReturn activation;
    exec();
    // Closing by any route but a button (close box, Alt+F4) counts as Cancel.
    if (modalResult_ == ModalResult::None) {
        modalResult_ = ModalResult::Cancel;
    }
    return modalResult_;
}

void Form::CloseWith(ModalResult result) {
    modalResult_ = result;
    // Only Ok maps to Accepted; Yes, No and Abort all end exec() as Rejected, so callers tell them
    // apart by the ModalResult.
    done(result == ModalResult::Ok ? Accepted : Rejected);
}

void Form::SetClientSize(int width, int height) {
    setFixedSize(width, height);
}

void Form::reject() {
    if (modalResult_ == ModalResult::None) {
        modalResult_ = ModalResult::Cancel;
    }
    QDialog::reject();
}

void Form::keyPressEvent(QKeyEvent* event) {
    // QDialog's own handler would reject the dialog on Escape, so the key is stopped here.
    if (event->key() == Qt::Key_Escape && !escapeCancels_) {
        event->accept();
        return;
    }
    // Enter presses the button that has the focus, even where no button is the default one;
    // with the focus anywhere else it closes nothing.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button != nullptr && button->isEnabled()) {
            event->accept();
            button->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void KeepAboveStayOnTopWindows(QWidget& window) {
    if (!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        // Qt hides a visible window when its flags change, so this has to come before showing.
        window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
}

ActivationReturn::ActivationReturn() : before_(QApplication::activeWindow()) {}

ActivationReturn::~ActivationReturn() {
    // The QPointer is null if that window was destroyed while the dialog ran.
    if (before_ != nullptr && before_->isVisible()) {
        before_->activateWindow();
    }
}

ModalResult ShowModal(Form& form) {
    return form.ShowModal();
}

int ShowModalDialog(QDialog& dialog) {
    KeepAboveStayOnTopWindows(dialog);
    const ActivationReturn activation;
    return dialog.exec();
}

} // namespace toolkit
