// The sales entry panel: shown and hidden by Ctrl+F, its two menu items and its close button, and
// "Ввести", which stores the entered quantity for the selected day of the current position.
#include "SalesWindowTest.h"
#include "listfile/FileCommands.h"
#include "sales/SalesCommands.h"

#include "app/MainMenus.h"
#include "listfile/DiskFiles.h"
#include "toolkit/SpinEdit.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

namespace {

using apptest::GridRow;

class SalesPanel : public SalesWindowTest {
protected:
    bool Shown() const { return form.RedProd->isVisible(); }
    // Both check marks; they must always agree with the panel.
    bool Marked() const { return form.menus->N7->isChecked() && form.menus->NRedaktirovat->isChecked(); }
    bool Unmarked() const { return !form.menus->N7->isChecked() && !form.menus->NRedaktirovat->isChecked(); }

    // Types over whatever the quantity field holds, from the keyboard.
    void TypeQuantity(const QString& text) {
        QTest::mouseClick(form.CKol, Qt::LeftButton);
        ASSERT_TRUE(uitest::WaitFor([&] { return form.CKol->hasFocus(); }));
        QTest::keyClick(form.CKol, Qt::Key_End);
        QTest::keyClick(form.CKol, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(form.CKol, Qt::Key_Delete);
        QTest::keyClicks(form.CKol, text);
    }
    void ClickStore() { QTest::mouseClick(form.BitBtn2, Qt::LeftButton); }
};

TEST_F(SalesPanel, LayoutAndStartState) {
    EXPECT_FALSE(form.RedProd->isVisible());
    EXPECT_TRUE(Unmarked());
    EXPECT_EQ(form.RedProd->geometry(), QRect(112, 56, 465, 89));
    EXPECT_EQ(form.BitBtn1->geometry(), QRect(438, 8, 20, 34));
    EXPECT_TRUE(form.BitBtn1->text().isEmpty());
    EXPECT_FALSE(form.BitBtn1->icon().isNull());
    EXPECT_EQ(form.BitBtn2->text(), U("Ввести"));
    EXPECT_TRUE(form.BitBtn2->font().bold());
    EXPECT_TRUE(form.PNameProd->font().bold());
    EXPECT_EQ(form.CKol->width(), 97);
    EXPECT_EQ(form.CKol->text(), "0");
}

TEST_F(SalesPanel, EveryControlTogglesItAndTheMarksFollow) {
    list.Position("Мыло").Sale(1, 3);
    Refresh();
    struct Step {
        const char* how;
        std::function<void()> act;
        bool shownAfter;
    };
    const Step steps[] = {
        {"Ctrl+F", [] { apptest::PressKey(Qt::Key_F); }, true},
        {"main menu N7", [&] { apptest::ChooseMenuItem(app, "N7"); }, false},
        {"pop-up NRedaktirovat", [&] { apptest::ChoosePopupItem(*form.SProdagi, "NRedaktirovat"); }, true},
        {"Ctrl+F again", [] { apptest::PressKey(Qt::Key_F); }, false},
        {"main menu N7 again", [&] { apptest::ChooseMenuItem(app, "N7"); }, true},
        {"close button", [&] { QTest::mouseClick(form.BitBtn1, Qt::LeftButton); }, false},
        {"pop-up NRedaktirovat again", [&] { apptest::ChoosePopupItem(*form.SProdagi, "NRedaktirovat"); }, true},
        {"pop-up NRedaktirovat to close", [&] { apptest::ChoosePopupItem(*form.SProdagi, "NRedaktirovat"); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        ASSERT_TRUE(uitest::WaitFor([] { return QApplication::activePopupWidget() == nullptr; })) << step.how;
        EXPECT_EQ(Shown(), step.shownAfter) << step.how;
        EXPECT_TRUE(step.shownAfter ? Marked() : Unmarked()) << step.how;
    }
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(SalesPanel, OpeningShowsTheCurrentDayOfTheCurrentPosition) {
    list.Position("Мыло").Sale(7, 4).Position("Хлеб").Sale(7, -2);
    Refresh();
    SelectRow(2);
    SelectDay(7);
    apptest::PressKey(Qt::Key_F);
    EXPECT_EQ(form.PNameProd->text(), U("Продажи Хлеб за 7е число"));
    EXPECT_EQ(form.CKol->text(), "-2");
    // The day stays when the position changes; the panel then shows that position's value for it.
    SelectRow(1);
    EXPECT_EQ(form.PNameProd->text(), U("Продажи Мыло за 7е число"));
    EXPECT_EQ(form.CKol->text(), "4");
    SelectDay(31);
    EXPECT_EQ(form.PNameProd->text(), U("Продажи Мыло за 31е число"));
    EXPECT_EQ(form.CKol->text(), "0");
}

// Ctrl+F, then the quantity typed straight away over the day's value, then Enter: the search box, which
// had the focus, hears nothing of it.
TEST_F(SalesPanel, OpeningTakesTheKeyboardIntoTheQuantity) {
    list.Position("Мыло").Sale(3, 7).Position("Соль");
    Refresh();
    SelectDay(3);
    form.EPoisk->setFocus();
    apptest::PressKey(Qt::Key_F);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(form.CKol->hasFocus());
    uitest::TypeText(form.CKol, "3");
    QTest::keyClick(form.CKol, Qt::Key_Return);
    EXPECT_EQ(table[0].sales[2], 3);
    EXPECT_EQ(form.EPoisk->text(), "");
    EXPECT_EQ(form.SSpisok->Row(), 1);
    // Closing it hands the focus to the sales grid, as before.
    apptest::PressKey(Qt::Key_F);
    EXPECT_TRUE(form.SProdagi->hasFocus());
}

TEST_F(SalesPanel, ItsStateIsTheMarkNotTheVisibilityOfAHiddenWindow) {
    list.Position("Мыло");
    Refresh();
    apptest::PressKey(Qt::Key_F);
    ASSERT_TRUE(Shown());
    // A hidden main window hides the panel with it; the command must still close it, not open it again.
    form.hide();
    ASSERT_FALSE(Shown());
    form.sales->N40Click();
    EXPECT_TRUE(Unmarked());
    EXPECT_TRUE(form.RedProd->isHidden());
    form.show();
    EXPECT_FALSE(Shown());
}

TEST_F(SalesPanel, NamesShowAsPlainText) {
    list.Position("Кабель <b>");
    Refresh();
    apptest::PressKey(Qt::Key_F);
    const QString caption = U("Продажи Кабель <b> за 1е число");
    EXPECT_EQ(form.PNameProd->text(), caption);
    // Read as markup, "<b>" would vanish and the caption would need less room than its characters take.
    EXPECT_GE(form.PNameProd->sizeHint().width(), form.PNameProd->fontMetrics().horizontalAdvance(caption));
}

struct StoreCase {
    const char* name;
    int32_t before;
    const char* typed;
    int32_t stored;
    // The goods list row afterwards: in stock, opening, sold (opening 10, no invoices, no other sales).
    QStringList figures;
};

class StoreSale : public SalesPanel, public testing::WithParamInterface<StoreCase> {};

TEST_P(StoreSale, ReplacesTheDaysValueAndTheViewsFollow) {
    const StoreCase& c = GetParam();
    list.Position("Мыло", 10).Sale(12, c.before).Position("Хлеб").Sale(12, 9);
    Refresh();
    SelectDay(12);
    apptest::PressKey(Qt::Key_F);
    TypeQuantity(QString::fromUtf8(c.typed));
    ClickStore();

    EXPECT_EQ(table[0].sales[11], c.stored);
    EXPECT_EQ(table[1].sales[11], 9);
    EXPECT_EQ(form.SProdagi->Cell(12, 1), c.stored == 0 ? QString() : QString::number(c.stored));
    EXPECT_EQ(GridRow(*form.SSpisok, 1).mid(2, 3), c.figures);
    // The panel stays open and shows what was stored.
    EXPECT_TRUE(Shown());
    EXPECT_EQ(form.CKol->text(), QString::number(c.stored));
    EXPECT_TRUE(messages.texts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sales, StoreSale,
                         testing::Values(StoreCase{"into_an_empty_day", 0, "3", 3, {"7", "10", "3"}},
                                         StoreCase{"replaces_never_adds", 5, "5", 5, {"5", "10", "5"}},
                                         StoreCase{
                                             "zero_empties_the_cell_and_the_sold_total", 4, "0", 0, {"10", "10", ""}},
                                         StoreCase{"negative_raises_the_stock", 0, "-3", -3, {"13", "10", "-3"}},
                                         StoreCase{"empty_field_stores_zero", 2, "", 0, {"10", "10", ""}},
                                         StoreCase{"lone_minus_stores_zero", 2, "-", 0, {"10", "10", ""}},
                                         StoreCase{"letters_store_zero", 2, "abc", 0, {"10", "10", ""}}),
                         CaseName());

TEST_F(SalesPanel, StoringTheSameValueTwiceKeepsIt) {
    list.Position("Мыло").Sale(2, 1);
    Refresh();
    SelectDay(2);
    apptest::PressKey(Qt::Key_F);
    TypeQuantity("5");
    ClickStore();
    ClickStore();
    EXPECT_EQ(table[0].sales[1], 5);
    EXPECT_EQ(form.SSpisok->Cell(4, 1), "5");
}

TEST_F(SalesPanel, AnEmptyListOpensOnTheEmptyRecordAndStoresNothing) {
    apptest::PressKey(Qt::Key_F);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(form.PNameProd->text(), U("Продажи  за 1е число"));
    EXPECT_EQ(form.CKol->text(), "0");
    TypeQuantity("4");
    ClickStore();
    EXPECT_EQ(messages.texts, QStringList{U("Не выбран товар :-((")});
    EXPECT_EQ(table.itemCount(), 0);
    EXPECT_TRUE(table[0].IsEmpty());

    // The panel closes again, and a save afterwards writes an empty list.
    BackToMainWindow();
    apptest::PressKey(Qt::Key_F);
    EXPECT_FALSE(Shown());
    QTemporaryDir folder;
    form.files->currentFileName = folder.filePath("empty.zmb");
    QTest::mouseClick(form.BSave, Qt::LeftButton);
    const DecodedList saved = LoadListFile(form.files->currentFileName);
    ASSERT_EQ(saved.error, ListError::None);
    EXPECT_EQ(saved.table->itemCount(), 0);
}

TEST_F(SalesPanel, KeyboardWork) {
    list.Position("Мыло").Sale(3, 1);
    Refresh();
    SelectDay(3);
    apptest::PressKey(Qt::Key_F);
    ASSERT_TRUE(apptest::FocusOn(form.SProdagi));
    // Tab runs from the sales grid through the panel, then on to the receipts grid as without it.
    for (QWidget* next : {static_cast<QWidget*>(form.CKol), static_cast<QWidget*>(form.BitBtn2),
                          static_cast<QWidget*>(form.BitBtn1), static_cast<QWidget*>(form.SPostupleniy)}) {
        apptest::PressKey(Qt::Key_Tab, Qt::NoModifier);
        EXPECT_TRUE(uitest::WaitFor([&] { return QApplication::focusWidget() == next; }))
            << next->objectName().toStdString();
    }

    // Enter in the field stores, as "Ввести" does.
    TypeQuantity("6");
    apptest::PressKey(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(table[0].sales[2], 6);
    // Enter on the focused "Ввести" stores too.
    TypeQuantity("8");
    ASSERT_TRUE(apptest::FocusOn(form.BitBtn2));
    apptest::PressKey(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(table[0].sales[2], 8);
    // Enter on the focused close button hides the panel, and the focus goes back to the sales grid.
    ASSERT_TRUE(apptest::FocusOn(form.BitBtn1));
    apptest::PressKey(Qt::Key_Return, Qt::NoModifier);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Unmarked());
    EXPECT_TRUE(uitest::WaitFor([&] { return QApplication::focusWidget() == form.SProdagi; }));

    // Without the panel Tab skips it.
    ASSERT_TRUE(apptest::FocusOn(form.SProdagi));
    apptest::PressKey(Qt::Key_Tab, Qt::NoModifier);
    EXPECT_TRUE(uitest::WaitFor([&] { return QApplication::focusWidget() == form.SPostupleniy; }));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(SalesPanel, HidingItWithTheFocusInsideHandsTheFocusToTheSalesGrid) {
    list.Position("Мыло");
    Refresh();
    apptest::PressKey(Qt::Key_F);
    ASSERT_TRUE(apptest::FocusOn(form.CKol));
    apptest::PressKey(Qt::Key_F);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(uitest::WaitFor([&] { return QApplication::focusWidget() == form.SProdagi; }));
}

} // namespace
