// The search box, "Добавить в поиск" and "Обновить".
#include "GoodsWindow.h"

#include "toolkit/SpinEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <ostream>
#include <vector>

namespace {

using ::PrintTo;

class Search : public GoodsWindow {
protected:
    // Ctrl+A, then the text typed key by key, as a user searches.
    void TypeSearch(const QString& text) {
        apptest::PressKey(Qt::Key_A);
        // The letters are typed only once the box has the focus. A failed ASSERT leaves just this
        // helper, so the calling test still runs its own checks.
        ASSERT_TRUE(uitest::WaitFor([this] { return form.EPoisk->hasFocus(); }));
        uitest::TypeText(form.EPoisk, text);
    }
};

struct SearchCase {
    const char* name;
    std::vector<const char*> names;
    // Both rows count from 1. With names {"Хлеб", "Мыло"} and rowAfter 2, the search has to stop
    // at "Мыло".
    int rowBefore;
    const char* typed;
    int rowAfter;
};

class SearchCases : public Search, public testing::WithParamInterface<SearchCase> {};

TEST_P(SearchCases, MakesTheFirstNameHoldingTheTextCurrent) {
    for (const char* name : GetParam().names) {
        list.Position(name);
    }
    ShowList();
    // The starting row tells a search from the top apart from one that goes on from the current
    // row. AlwaysFromTheTop starts on row 2, whose name is exactly the text typed, and still has
    // to end on row 1, since "Мыло детское" holds the text too.
    SelectRow(GetParam().rowBefore);
    TypeSearch(U(GetParam().typed));
    EXPECT_EQ(form.SSpisok->Row(), GetParam().rowAfter);
    EXPECT_TRUE(form.EPoisk->hasFocus());
    // A text that is not found must stay silent as well: "жук" leaves row 2 current and brings up
    // no message.
    EXPECT_TRUE(messages.texts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Goods, SearchCases,
                         testing::Values(SearchCase{"LowerFindsUpper", {"Хлеб", "Мыло"}, 1, "мыл", 2},
                                         SearchCase{"UpperFindsLower", {"Хлеб", "ёлка"}, 1, "ЁЛКА", 2},
                                         SearchCase{"AnywhereInTheName", {"Хлеб", "Аккумулятор"}, 1, "тор", 2},
                                         SearchCase{"AlwaysFromTheTop", {"Мыло детское", "Мыло"}, 2, "Мыло", 1},
                                         SearchCase{"NothingFoundStaysPut", {"Хлеб", "Мыло", "Соль"}, 2, "жук", 2},
                                         SearchCase{"EmptyNameNeverFound", {"", "Хлеб"}, 2, " ", 2},
                                         SearchCase{"EmptyList", {}, 1, "мыло", 1},
                                         // A character the list cannot hold is in no name; nothing stands in for it.
                                         SearchCase{"OutsideTheCodePage", {"Хлеб", "?"}, 1, "α", 1}),
                         CaseName());

// The search finds the first match as it is typed; F3 and Enter go on to the next one, round the list.
TEST_F(Search, F3AndEnterFindTheNextMatch) {
    list.Position("Соль").Position("Сахар").Position("Подсолнечное масло").Position("Мыло");
    ShowList();
    TypeSearch(U("со"));
    ASSERT_EQ(form.SSpisok->Row(), 1);

    QTest::keyClick(form.EPoisk, Qt::Key_F3);
    EXPECT_EQ(form.SSpisok->Row(), 3);
    EXPECT_TRUE(form.EPoisk->hasFocus());
    QTest::keyClick(form.EPoisk, Qt::Key_Return);
    EXPECT_EQ(form.SSpisok->Row(), 1);
    EXPECT_EQ(form.EPoisk->text(), U("со"));

    // From the goods list too, where the row moved by hand.
    form.SSpisok->setFocus();
    SelectRow(2);
    QTest::keyClick(form.SSpisok, Qt::Key_F3);
    EXPECT_EQ(form.SSpisok->Row(), 3);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(Search, FoundPositionShowsEverywhereAndKeepsTheFocusInTheBox) {
    list.Position("Хлеб", 1).Position("Мыло", 5).Receipt("П-7", 3).Sale(1, 2);
    ShowList();
    apptest::PressKey(Qt::Key_C);
    ASSERT_TRUE(uitest::WaitFor([this] { return editor.isVisible(); }));
    // The edit window stays open while the main window is activated again, so the search runs with
    // both on screen and has to refill both.
    ASSERT_TRUE(apptest::ActivateMainWindow(app));

    TypeSearch(U("мы"));

    EXPECT_EQ(form.SSpisok->Row(), 2);
    EXPECT_EQ(form.SPostupleniy->Cell(1, 1), U("П-7"));
    EXPECT_EQ(form.SProdagi->Cell(1, 1), "2");
    EXPECT_EQ(editor.EName->text(), U("Мыло"));
    // COst shows the 5 given to Position(), not a figure worked out with the receipt of 3 and the
    // sale of 2.
    EXPECT_EQ(editor.COst->Value(), 5);
    // The refill neither raised nor activated the edit window: typing goes on in the search box.
    EXPECT_TRUE(form.isActiveWindow());
    EXPECT_TRUE(form.EPoisk->hasFocus());
    // One more letter has to land behind the two already typed. Had the refill selected or
    // replaced the text, the box would not read "мыл".
    uitest::TypeText(form.EPoisk, U("л"));
    EXPECT_EQ(form.EPoisk->text(), U("мыл"));
}

TEST_F(Search, ClearingTheBoxMovesNothing) {
    list.Position("Мыло").Position("Хлеб");
    ShowList();
    TypeSearch(U("х"));
    // The test needs row 2 here. An empty text is contained in every name, so a search for it
    // would jump to row 1, and only a start below row 1 can show that.
    ASSERT_EQ(form.SSpisok->Row(), 2);
    QTest::keyClick(form.EPoisk, Qt::Key_Backspace);
    EXPECT_EQ(form.EPoisk->text(), "");
    EXPECT_EQ(form.SSpisok->Row(), 2);
}

// Text typed into the list's name cell is not stored, so the search does not see it.
TEST_F(Search, ReadsTheStoredNamesNotTheCells) {
    list.Position("Хлеб").Position("Мыло");
    ShowList();
    // SetCell takes the column first and then the row, so this is the name cell of row 2.
    form.SSpisok->SetCell(1, 2, U("Сыр"));
    TypeSearch(U("сыр"));
    EXPECT_EQ(form.SSpisok->Row(), 1);
}

TEST_F(Search, AddToSearchCopiesTheNameAndSearchesIt) {
    list.Position("Мыло детское").Position("Мыло");
    ShowList();
    SelectRow(2);
    apptest::PressKey(Qt::Key_V);
    EXPECT_EQ(form.EPoisk->text(), U("Мыло"));
    // The name came from row 2, but the search starts at the top and "Мыло детское" in row 1 holds
    // it.
    EXPECT_EQ(form.SSpisok->Row(), 1);

    // The same name once more is no change of the box, so nothing is searched and the row stays.
    SelectRow(2);
    apptest::ChoosePopupItem(*form.SSpisok, "NDobPoisk");
    EXPECT_EQ(form.EPoisk->text(), U("Мыло"));
    EXPECT_EQ(form.SSpisok->Row(), 2);
}

TEST_F(Search, AddToSearchCopiesTheCellAsItShows) {
    list.Position("Хлеб").Position("Соль");
    ShowList();
    // Row 1 now shows "Соль" while its stored name is still "Хлеб". The box takes the shown text,
    // and the search over the stored names then finds it in row 2.
    form.SSpisok->SetCell(1, 1, U("Соль"));
    apptest::ChooseMenuItem(app, "N20");
    EXPECT_EQ(form.EPoisk->text(), U("Соль"));
    EXPECT_EQ(form.SSpisok->Row(), 2);
}

TEST_F(Search, RefreshRedrawsFromTheTable) {
    list.Position("Хлеб", 3);
    ShowList();
    form.SSpisok->SetCell(1, 1, U("набрано"));
    form.SSpisok->SetCell(3, 1, "99");
    apptest::ChoosePopupItem(*form.SSpisok, "N38");
    EXPECT_EQ(ListRow(1), (QStringList{"1", U("Хлеб"), "3", "3", "", "", ""}));
}

TEST_F(Search, RefreshOfAnEmptyListDoesNothing) {
    ShowList();
    // The typed text serves as a mark: a redraw would wipe it, so its survival shows that none
    // took place.
    form.SSpisok->SetCell(1, 1, U("набрано"));
    apptest::ChoosePopupItem(*form.SSpisok, "N38");
    EXPECT_EQ(form.SSpisok->Cell(1, 1), U("набрано"));
    EXPECT_TRUE(messages.texts.isEmpty());
}

} // namespace
