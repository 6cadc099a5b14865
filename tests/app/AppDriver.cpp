/*
 * Helpers that drive the main window as a user would. ActivateMainWindow and FocusOn return
 * whether the state was reached in time, and PressKey needs an active window first. CommandLog and
 * EventCounter record what happens while they live, and RunMessageLoop bounds a run of the event
 * loop.
 */
#include "AppDriver.h"

#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace apptest {

bool ActivateMainWindow(MirvalApp& app) {
    TForm1* form = app.Form1.get();
    form->show();
    form->activateWindow();
    return uitest::WaitFor([form] { return QApplication::activeWindow() == form; });
}

bool FocusOn(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    return uitest::WaitFor([widget] { return QApplication::focusWidget() == widget; });
}

void PressKey(int key, Qt::KeyboardModifiers modifiers) {
    // Through the window system, as a real key press comes: the window first, then the focused control.
    QWidget* window = QApplication::activeWindow();
    if (window == nullptr || window->windowHandle() == nullptr) {
        ADD_FAILURE() << "no active window to press a key in";
        return;
    }
    QTest::keyClick(window->windowHandle(), static_cast<Qt::Key>(key), modifiers);
}

CommandLog::CommandLog(MirvalApp& app) : app_(app) {
    app_.Form1->onCommand = [this](const char* handler) { handlers << QString::fromLatin1(handler); };
}

CommandLog::~CommandLog() {
    // The callback captures this log, so it must be cleared before the log goes; the app must
    // still exist then.
    app_.Form1->onCommand = nullptr;
}

ModalCloser::ModalCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    // The timer repeats every 5 ms, so dialogs opened one after another are each closed in turn.
    timer_.start(5);
}

EventCounter::EventCounter(QObject* target, int type) : QObject(target), type_(type) {
    target->installEventFilter(this);
}

bool EventCounter::eventFilter(QObject*, QEvent* event) {
    if (event->type() == type_) {
        ++count;
    }
    // False lets the event go on to the target; counting changes nothing.
    return false;
}

int RunMessageLoop(const std::function<void()>& first, int ms) {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
    guard.start(ms);
    // Queued, so that it runs inside exec(); an exit requested before the loop starts would be
    // lost.
    QTimer::singleShot(0, first);
    return QApplication::exec();
}

} // namespace apptest
