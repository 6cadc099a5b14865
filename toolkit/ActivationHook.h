#pragma once

#include <QEvent>

namespace toolkit {

// Runs FormActivate each time the window becomes the active window, after the platform has put the
// focus back where it was, so that FormActivate has the last word on the focus.
template <class Window> class ActivationHook : public Window {
public:
    using Window::Window;

    virtual void FormActivate() {}

protected:
    bool event(QEvent* e) override {
        const bool handled = Window::event(e);
        if (e->type() == QEvent::WindowActivate) {
            FormActivate();
        }
        return handled;
    }
};

} // namespace toolkit
