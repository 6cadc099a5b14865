/*
 * Carries the fixture's helpers over to the program it owns: the main view's refreshes, the main
 * window driver's free functions and the splash timer.
 */
#include "ProgramTest.h"

#include "MainWindowDriver.h"

#include "app/TZEMBv2.h"
#include "ledger/MainView.h"

#include <QTimer>

namespace apptest {

void ProgramTest::Refresh() {
    form.view->RefreshList();
    form.view->RefreshCurrent();
}

bool ProgramTest::ActivateMainWindow() {
    return apptest::ActivateMainWindow(app);
}

void ProgramTest::PressKey(int key, Qt::KeyboardModifiers modifiers) {
    // Without the qualifier the name would find this member, which would call itself without end.
    apptest::PressKey(key, modifiers);
}

void ProgramTest::ShortenSplash() {
    app.ZEMBv2->Timer1->setInterval(kShortSplashMs);
}

} // namespace apptest
