/*
 * Checks that a title containing Qt's "[*]" placeholder reaches the window system exactly as
 * typed. Qt reads "[*]" in setWindowTitle as the place of its modified mark, so text must pass
 * through TitleText first. The tests compare the native window's title for TitleText alone, for
 * raw text as a contrast, and for the main form's title built by UpdateTitle.
 */
#include "listfile/FileCommands.h"
#include "support/ProgramTest.h"
#include "support/TestCases.h"
#include "support/UiDriver.h"

#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "ledger/GoodsTable.h"
#include "toolkit/WindowTitle.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// What the window system is told to show in the title bar.
QString Shown(QWidget& window) {
    // A widget has no native window until it is created, so the tests with a bare QWidget call
    // show() first.
    return window.windowHandle() != nullptr ? window.windowHandle()->title() : QString();
}

struct TitleCase {
    std::string name;
    const char* text;
};

class TitleShowsAsTyped : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleShowsAsTyped, ThroughTitleText) {
    QWidget window;
    window.show();
    window.setWindowTitle(toolkit::TitleText(U(GetParam().text)));
    EXPECT_EQ(Shown(window), U(GetParam().text));
}

// Qt shows a doubled placeholder as a single one, so runs of one, two and three are separate
// cases; the last two texts hold no placeholder and must pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Titles, TitleShowsAsTyped,
    testing::Values(TitleCase{"placeholder_inside", "Накладная A[*]1"}, TitleCase{"placeholder_alone", "[*]"},
                    TitleCase{"doubled_placeholder", "[*][*]"}, TitleCase{"tripled_placeholder", "x[*][*][*]y"},
                    TitleCase{"two_apart", "a[*]b[*]c"}, TitleCase{"brackets_without_star", "[x] [ * ] [*"},
                    TitleCase{"plain_text", "Накладная 15"}),
    CaseName());

class Titles : public apptest::ProgramTest {};

TEST_F(Titles, QtDropsAPlaceholderLeftAsItIs) {
    // The fault TitleText mends: a raw "[*]" never shows.
    QWidget window;
    window.show();
    window.setWindowTitle(U("A[*]1"));
    EXPECT_EQ(Shown(window), U("A1"));
}

TEST_F(Titles, MainTitleShowsAFileNameWithThePlaceholder) {
    form.files->currentFileName = U("/tmp/список[*]1.zmb");
    form.files->UpdateTitle();
    EXPECT_EQ(Shown(form), U(titlePrefix) + U(" - /tmp/список[*]1.zmb"));
}

} // namespace
