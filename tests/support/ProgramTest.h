#pragma once

#include "ListBuilder.h"
#include "UiDriver.h"

#include "app/MirvalApp.h"
#include "app/TForm1.h"

#include <Qt>

class GoodsTable;

namespace apptest {

// The fixture of every window test of the program: the whole program (its main window built, as at start-up),
// its goods table with a list builder to state a list in one line, and a log of every message shown. As a
// uitest::WindowTest it fails a test that leaves a dialog or message box open.
// Public, so that the cases of a parameterised test can reach the program through the fixture they are given.
class ProgramTest : public uitest::WindowTest {
public:
    // Shows the table as a command leaves it: RefreshList, then RefreshCurrent.
    void Refresh();
    // Makes the main window the active window, as a user's next key press needs; false when it never became so.
    [[nodiscard]] bool ActivateMainWindow();
    // Presses `key` (Ctrl+`key` unless told otherwise) in the active window, as the keyboard does.
    void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier);
    // The splash goes after kShortSplashMs instead of its two seconds: a test that waits for it under the real
    // message loop needs no more (the splash's own test keeps one run of the real delay).
    static constexpr int kShortSplashMs = 200;
    void ShortenSplash();

    MirvalApp app;
    TForm1& form = *app.Form1;
    GoodsTable& table = app.table;
    ListBuilder list{table};
    uitest::MessageLog messages;
};

} // namespace apptest
