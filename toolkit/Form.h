#pragma once

#include "toolkit/ActivationHook.h"

#include <QDialog>
#include <QPointer>

namespace toolkit {

enum class ModalResult { None, Ok, Cancel, Abort, Yes, No };

// A window that can be shown modally (through toolkit::ShowModal) and closed with a result.
// The close box gives Cancel. Escape does not close it unless SetEscapeCancels(true) is called.
// FormActivate runs each time it becomes the active window.
class Form : public ActivationHook<QDialog> {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Closes the window with the given result (from a button's click handler).
    void CloseWith(ModalResult result);
    ModalResult modalResult() const { return modalResult_; }

    void SetEscapeCancels(bool cancels) { escapeCancels_ = cancels; }
    void SetClientSize(int width, int height);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend ModalResult ShowModal(Form& form);
    ModalResult ShowModal();

    ModalResult modalResult_ = ModalResult::None;
    bool escapeCancels_ = false;
};

// Every modal dialog of the program shows through here: it returns how the dialog was closed.
ModalResult ShowModal(Form& form);
// The same for Qt's own dialogs (print, preview): gives QDialog::exec's result.
int ShowModalDialog(QDialog& dialog);

// Gives a modal window, before it shows, the stay-on-top hint: the edit-position and note windows stay on
// top, and a dialog under one of them would hold the keyboard unseen. Every seam that shows a modal
// window (forms, messages, file dialogs) calls it.
void KeepAboveStayOnTopWindows(QWidget& window);

// Hands the activation back, when a modal window has closed, to the window that was active before it
// opened. The window manager does that too, but not always at once: a shortcut pressed right after
// the dialog closed would reach no window. Every seam that shows a modal window holds one around it.
class ActivationReturn {
public:
    ActivationReturn();
    ~ActivationReturn();
    ActivationReturn(const ActivationReturn&) = delete;
    ActivationReturn& operator=(const ActivationReturn&) = delete;

private:
    QPointer<QWidget> before_;
};

} // namespace toolkit
