// The two month commands: zeroing every opening quantity and starting a new month.
#include "SalesWindowTest.h"
#include "listfile/FileCommands.h"

#include "goods/TFRedPoz.h"
#include "toolkit/SpinEdit.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <climits>
#include <vector>

namespace {

using apptest::GridRow;

// Fixture for both commands. A test copies the records with Positions, runs a command through
// Choose, then compares records, grid rows and messages. The records show what was stored, ListRow
// what the goods list displays.
class MonthCommands : public SalesWindowTest {
protected:
    // Copies the records, so a list taken before a command stays as it was while the command
    // changes the table.
    std::vector<zemb> Positions() const { return {table.items.get(), table.items.get() + table.itemCount()}; }
    QStringList ListRow(int row) const { return GridRow(*form.SSpisok, row); }

    // Chooses `item` with `answer` ready for its question; returns the question asked.
    QString Choose(const char* item, Answer answer) {
        QString question;
        // The answer is queued before the menu item is chosen, because the dialog is modal and
        // must find its answer waiting. The lambda writes into the local `question`, so the wait
        // below has to finish before Choose returns.
        uitest::WhenModal([&](QWidget* dialog) {
            // The title is read before answering, as the answer may close the dialog.
            question = dialog->windowTitle();
            AnswerWith(dialog, answer);
        });
        apptest::ChooseMenuItem(app, item);
        EXPECT_TRUE(uitest::WaitFor([] { return uitest::AllModalStepsRan(); }));
        return question;
    }
};

// No modal step is queued here: each command has to stop at its message. A menu item and its
// pop-up twin give the same text, so the four refusals form two equal pairs.
TEST_F(MonthCommands, AnEmptyListIsRefusedWithoutAQuestion) {
    apptest::ChooseMenuItem(app, "N17");
    BackToMainWindow();
    apptest::ChoosePopupItem(*form.SSpisok, "NObnOstMes");
    BackToMainWindow();
    apptest::ChooseMenuItem(app, "N18");
    BackToMainWindow();
    apptest::ChoosePopupItem(*form.SSpisok, "NNewMes");
    EXPECT_EQ(messages.texts,
              QStringList({U("А нету позиций, что не видишь? :-)"), U("А нету позиций, что не видишь? :-)"),
                           U("Списка-то нет! :-(("), U("Списка-то нет! :-((")}));
    EXPECT_EQ(table.itemCount(), 0);
}

struct RefusalCase {
    const char* name;
    const char* item;
    Answer answer;
    const char* question;
    const char* refusal;
};

class MonthRefused : public MonthCommands, public testing::WithParamInterface<RefusalCase> {};

TEST_P(MonthRefused, ChangesNothing) {
    const RefusalCase& c = GetParam();
    // Either command would show if it ran by mistake: the first opening would go from 10 to 0 when
    // zeroed, or to 10 + 5 - 2 - 1 = 12 in a new month.
    list.Position("Мыло", 10).Receipt("П-1", 5, "от Петрова").Dispatch("О-1", 2).Sale(3, 1).Position("Хлеб", -3);
    Refresh();
    const std::vector<zemb> before = Positions();
    const QStringList rowBefore = ListRow(1);

    EXPECT_EQ(Choose(c.item, c.answer), U(c.question));
    EXPECT_EQ(messages.texts, QStringList{U(c.refusal)});
    EXPECT_EQ(Positions(), before);
    EXPECT_EQ(ListRow(1), rowBefore);
}

// Closing the dialog by its box must count as a no, so each command gives the same refusal for
// both answers.
INSTANTIATE_TEST_SUITE_P(
    Month, MonthRefused,
    testing::Values(RefusalCase{"zero_declined", "N17", Answer::Decline,
                                "Обнуление остатков на начало месяца по всему списку...", "Ну как хочешь... :-)"},
                    RefusalCase{"zero_closed", "N17", Answer::CloseBox,
                                "Обнуление остатков на начало месяца по всему списку...", "Ну как хочешь... :-)"},
                    RefusalCase{"new_month_declined", "N18", Answer::Decline,
                                "Вы уверены, что стоит начать новый месяц?", "О! Правильное решение! :-))"},
                    RefusalCase{"new_month_closed", "N18", Answer::CloseBox,
                                "Вы уверены, что стоит начать новый месяц?", "О! Правильное решение! :-))"}),
    CaseName());

TEST_F(MonthCommands, ZeroingTheOpeningsLeavesSalesAndInvoicesAlone) {
    list.Position("Мыло", 10).Receipt("П-1", 5).Dispatch("О-1", 2).Sale(3, 1).Position("Хлеб", -3).Sale(1, 1);
    Refresh();
    // The expected list is the old one with only the openings changed, so a change in another
    // compared field fails the test.
    std::vector<zemb> expected = Positions();
    for (zemb& item : expected) {
        item.monthStart = 0;
    }
    EXPECT_EQ(Choose("N17", Answer::Confirm), U("Обнуление остатков на начало месяца по всему списку..."));

    EXPECT_EQ(Positions(), expected);
    // Stock is recounted without the opening: 0 + 5 - 2 - 1 = 2, down from 12. A zero opening
    // shows as an empty cell.
    EXPECT_EQ(ListRow(1), QStringList({"1", U("Мыло"), "2", "", "1", "5", "2"}));
    EXPECT_EQ(ListRow(2), QStringList({"2", U("Хлеб"), "-1", "", "1", "", ""}));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(MonthCommands, ANewMonthCarriesEveryStockOverAndEmptiesTheMonth) {
    QTemporaryDir folder;
    // Only the name is set and no file is made, so the check at the end can tell whether the
    // command saved.
    form.files->currentFileName = folder.filePath("shop.zmb");
    form.files->UpdateTitle();
    const QString title = form.windowTitle();
    list.Position("Мыло", 10).Receipt("П-1", 5, "от Петрова").Receipt("П-2", 3).Dispatch("О-1", 4, "им");
    list.Sale(1, 2).Sale(2, 1);
    list.Position("Хлеб", 1).Dispatch("О-2", 6).Sale(5, 2);
    // INT_MAX + 1 wraps to INT_MIN, and the new month has to carry over that wrapped figure.
    list.Position("Соль", INT_MAX).Receipt("П-3", 1);
    Refresh();
    ASSERT_EQ(ListRow(1), QStringList({"1", U("Мыло"), "11", "10", "3", "8", "4"}));
    ASSERT_EQ(ListRow(3)[2], "-2147483648");

    EXPECT_EQ(Choose("N18", Answer::Confirm), U("Вы уверены, что стоит начать новый месяц?"));

    // In stock is what it was; it is now all opening quantity.
    EXPECT_EQ(ListRow(1), QStringList({"1", U("Мыло"), "11", "11", "", "", ""}));
    // 1 - 6 - 2 = -7: a negative stock becomes a negative opening and is not cut to zero.
    EXPECT_EQ(ListRow(2), QStringList({"2", U("Хлеб"), "-7", "-7", "", "", ""}));
    EXPECT_EQ(ListRow(3), QStringList({"3", U("Соль"), "-2147483648", "-2147483648", "", "", ""}));
    // Every line is emptied, not only uncounted.
    for (int i = 0; i < 3; ++i) {
        // Name and opening come from the table itself, so this comparison is about the remaining
        // fields; the rows above have already checked the openings.
        zemb fresh;
        fresh.name = table[i].name;
        fresh.monthStart = table[i].monthStart;
        EXPECT_EQ(table[i], fresh) << i;
    }
    EXPECT_EQ(form.SPostupleniy->RowCount(), 2);
    EXPECT_EQ(GridRow(*form.SPostupleniy, 1).mid(1), QStringList({"", ""}));
    EXPECT_EQ(GridRow(*form.SOtpisannye, 1).mid(1), QStringList({"", ""}));
    EXPECT_EQ(GridRow(*form.SProdagi, 1).mid(1), QStringList(31, QString()));
    // Nothing is saved: the file is not written and the title stays.
    EXPECT_FALSE(QFileInfo::exists(form.files->currentFileName));
    EXPECT_EQ(form.windowTitle(), title);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(MonthCommands, ThePopUpItemsRunTheSameCommands) {
    // The new month makes 4 - 1 = 3 the opening, which then gives the zeroing a non-zero value to
    // clear.
    list.Position("Мыло", 4).Sale(1, 1);
    Refresh();
    uitest::WhenModal([](QWidget* dialog) { AnswerWith(dialog, Answer::Confirm); });
    apptest::ChoosePopupItem(*form.SSpisok, "NNewMes");
    ASSERT_TRUE(uitest::WaitFor([] { return uitest::AllModalStepsRan(); }));
    EXPECT_EQ(table[0].monthStart, 3);
    BackToMainWindow();
    uitest::WhenModal([](QWidget* dialog) { AnswerWith(dialog, Answer::Confirm); });
    apptest::ChoosePopupItem(*form.SSpisok, "NObnOstMes");
    ASSERT_TRUE(uitest::WaitFor([] { return uitest::AllModalStepsRan(); }));
    EXPECT_EQ(table[0].monthStart, 0);
}

struct RefillCase {
    const char* name;
    const char* item;
    // What the opening must be after the command, in the window, the record and the list alike.
    int32_t opening;
};

class MonthRefill : public MonthCommands, public testing::WithParamInterface<RefillCase> {};

// The edit-position window must show the new opening at once: its "Все ОК!" would otherwise write the old one back.
TEST_P(MonthRefill, TheEditWindowShowsTheNewOpeningAndKeepsIt) {
    const RefillCase& c = GetParam();
    // A new month has to turn this into an opening of 10 + 5 - 2 = 13.
    list.Position("Мыло", 10).Receipt("П-1", 5).Sale(1, 2);
    Refresh();
    apptest::PressKey(Qt::Key_C);
    TFRedPoz& edit = *app.FRedPoz;
    ASSERT_TRUE(uitest::WaitFor([&] { return edit.isVisible(); }));
    // The window starts with the old 10, so a later 13 or 0 shows that the command refilled it.
    ASSERT_EQ(edit.COst->Value(), 10);
    BackToMainWindow();

    EXPECT_FALSE(Choose(c.item, Answer::Confirm).isEmpty());
    EXPECT_EQ(edit.COst->Value(), c.opening);
    // The click writes the field back to the record: a field left at 10 would undo the command
    // here.
    QTest::mouseClick(edit.BBOk, Qt::LeftButton);
    EXPECT_EQ(table[0].monthStart, c.opening);
    EXPECT_EQ(ListRow(1)[3], c.opening == 0 ? QString() : QString::number(c.opening));
    EXPECT_TRUE(messages.texts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Month, MonthRefill,
                         testing::Values(RefillCase{"new_month", "N18", 13}, RefillCase{"zeroed", "N17", 0}),
                         CaseName());

} // namespace
