// Clearing a day's sales of every position and the day sales report with its jump to a position.
#include "SalesWindowTest.h"

#include "app/TFExit.h"
#include "sales/TFOtchDey.h"

#include "toolkit/GroupBox.h"
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <vector>

namespace {

using apptest::GridRow;

// Drives the day commands through the main window's shortcuts, Ctrl+G to clear a day and Ctrl+H to
// report it. `report` is the application's own window, not one made per run, so its grid carries
// over from one report to the next within a test.
class DayCommands : public SalesWindowTest {
protected:
    TFOtchDey& report = *app.FOtchDey;

    // Returns copies of the positions in use, so a test can edit them into the expected state and
    // compare them with the table after the command.
    std::vector<zemb> Positions() const { return {table.items.get(), table.items.get() + table.itemCount()}; }

    // Runs the day report by Ctrl+H; `inside` drives the open report window and must close it.
    void RunReport(const std::function<void(TFOtchDey&)>& inside) {
        bool opened = false;
        // The handler is set before the key press because the report is modal and the press
        // returns only after it closes. The assertion inside leaves only the lambda, so `opened`
        // is checked again afterwards; that also catches a report that never opened.
        uitest::WhenModal([&](QWidget* modal) {
            opened = modal == &report;
            ASSERT_TRUE(opened) << "expected the day report, got " << modal->objectName().toStdString();
            inside(report);
        });
        apptest::PressKey(Qt::Key_H);
        EXPECT_TRUE(opened);
        EXPECT_FALSE(report.isVisible());
        // No cell editor may be left open for the next report.
        EXPECT_TRUE(uitest::WaitFor([&] { return report.SOtchet->viewport()->findChild<QLineEdit*>() == nullptr; }));
    }
    QStringList ReportRow(int row) const { return GridRow(*report.SOtchet, row); }
};

// With no positions both commands answer with a message of their own, in the order the keys were
// pressed, and the report window stays hidden.
TEST_F(DayCommands, TheEmptyListIsRefused) {
    apptest::PressKey(Qt::Key_G);
    BackToMainWindow();
    apptest::PressKey(Qt::Key_H);
    EXPECT_EQ(messages.texts, QStringList({U("Нечего удалять... :-(("), U("Операция не возможна... :-((")}));
    EXPECT_FALSE(report.isVisible());
}

// How the confirmation is answered and whether the day's sales must then be gone; closing the
// dialog by its close box counts as declining.
struct ClearCase {
    const char* name;
    Answer answer;
    bool cleared;
};

class ClearDay : public DayCommands, public testing::WithParamInterface<ClearCase> {};

TEST_P(ClearDay, AsksAndClearsThatDayOfEveryPosition) {
    const ClearCase& c = GetParam();
    // Both positions have a sale on day 12, one of them negative, and one on another day that must
    // survive.
    list.Position("Мыло", 10).Receipt("П-1", 5).Sale(12, 3).Sale(13, 1).Position("Хлеб").Sale(12, -2).Sale(1, 4);
    Refresh();
    SelectDay(12);
    std::vector<zemb> expected = Positions();
    if (c.cleared) {
        for (zemb& item : expected) {
            // Day 12 is at index 11. Everything else in the copies stays as it was, so the
            // comparison below also fails if the command touches another day, a receipt or a name.
            item.sales[11] = 0;
        }
    }
    QString question;
    uitest::WhenModal([&](QWidget* dialog) {
        question = dialog->windowTitle();
        AnswerWith(dialog, c.answer);
    });
    apptest::PressKey(Qt::Key_G);

    EXPECT_EQ(question, U("Действительно удалить ВСЕ продажи за 12е число?"));
    EXPECT_EQ(Positions(), expected);
    EXPECT_TRUE(messages.texts.isEmpty());
    if (c.cleared) {
        // For "Мыло" the balance is 10 + 5 - 1 = 14, where it was 11 before the 3 sold on day 12
        // were cleared. For "Хлеб" only the sale of 4 is left, so the balance is -4, and its zero
        // opening stock shows as an empty cell.
        EXPECT_EQ(GridRow(*form.SSpisok, 1).mid(2, 3), QStringList({"14", "10", "1"}));
        EXPECT_EQ(GridRow(*form.SSpisok, 2).mid(2, 3), QStringList({"-4", "", "4"}));
        EXPECT_EQ(form.SProdagi->Cell(12, 1), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Sales, ClearDay,
                         testing::Values(ClearCase{"confirmed", Answer::Confirm, true},
                                         ClearCase{"declined", Answer::Decline, false},
                                         ClearCase{"closed", Answer::CloseBox, false}),
                         CaseName());

TEST_F(DayCommands, ReportWindowLayout) {
    EXPECT_EQ(report.objectName(), "FOtchDey");
    EXPECT_EQ(report.windowTitle(), U("Отчет продаж"));
    EXPECT_EQ(report.size(), QSize(400, 347));
    EXPECT_FALSE(report.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(report.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(report.GB1->geometry(), QRect(4, 4, 392, 313));
    EXPECT_EQ(report.SOtchet->size(), QSize(385, 289));
    EXPECT_EQ(GridRow(*report.SOtchet, 0), QStringList({U("№"), U("Наименование"), U("Кол")}));
    EXPECT_EQ(report.SOtchet->ColWidth(0), 45);
    EXPECT_EQ(report.SOtchet->ColWidth(1), 270);
    EXPECT_EQ(report.SOtchet->ColWidth(2), 45);
    EXPECT_EQ(report.BBOk->text(), U("Закрыть"));
    EXPECT_EQ(report.BBOk->size(), QSize(120, 25));
    EXPECT_EQ(report.BBOk->geometry().center().x(), report.GB1->geometry().center().x());
    EXPECT_GT(report.BBOk->y(), report.GB1->geometry().bottom());
    // "Печать..." beside it, within the window as drawn.
    EXPECT_EQ(report.BPrint->text(), U("Печать..."));
    // The offset of 128 is the button's width of 120 plus a gap of 8. Centred under the group box,
    // "Закрыть" starts at x = 140, so "Печать..." starts at 268 and ends at 387, inside the box's
    // right edge at 395.
    EXPECT_EQ(report.BPrint->geometry(), report.BBOk->geometry().translated(128, 0));
    EXPECT_LE(report.BPrint->geometry().right(), report.GB1->geometry().right());
    EXPECT_FALSE(report.isVisible());
}

// The only sale is on day 6, so the report for day 7 has no rows and a message takes the window's
// place.
TEST_F(DayCommands, ADayWithoutSalesShowsNoWindow) {
    list.Position("Мыло").Sale(6, 1).Position("Хлеб");
    Refresh();
    SelectDay(7);
    apptest::PressKey(Qt::Key_H);
    EXPECT_EQ(messages.texts, QStringList{U("За 7е число продаж не найдено!")});
    EXPECT_FALSE(report.isVisible());
}

TEST_F(DayCommands, ReportListsTheDaysSalesAndClosingKeepsTheSelection) {
    // On day 3 "А" has a zero quantity and "В" has nothing, so only "Б" and "Г" are listed. A
    // negative quantity counts as a sale, and the first column numbers the report's rows, not the
    // positions.
    list.Position("А").Sale(3, 0).Position("Б").Sale(3, 4).Position("В").Sale(4, 9).Position("Г").Sale(3, -1);
    Refresh();
    SelectRow(3);
    SelectDay(3);
    RunReport([](TFOtchDey& window) {
        EXPECT_EQ(window.GB1->title(), U("Отчет по продажам за 3е число:"));
        EXPECT_EQ(window.SOtchet->RowCount(), 3);
        EXPECT_EQ(GridRow(*window.SOtchet, 1), QStringList({"1", U("Б"), "4"}));
        EXPECT_EQ(GridRow(*window.SOtchet, 2), QStringList({"2", U("Г"), "-1"}));
        // "Закрыть" has the focus: Enter gives the same as a click on it.
        ASSERT_TRUE(uitest::WaitFor([&] { return window.BBOk->hasFocus(); }));
        uitest::DoubleClickCell(*window.SOtchet, 1, 2);
    });
    // The double click above went to row 2, the selection follows that row's name.
    EXPECT_EQ(form.SSpisok->Row(), 4);

    // Closes the report once by a click and once by Enter. Report row 1 is "Б", the second
    // position, yet the list must stay on row 3, because only cancelling follows the report's
    // selection.
    for (int way = 0; way < 2; ++way) {
        BackToMainWindow();
        SelectRow(3);
        RunReport([&](TFOtchDey& window) {
            uitest::ClickCell(*window.SOtchet, 1, 1);
            if (way == 0) {
                uitest::ClickButton(&window, U("Закрыть"));
            } else {
                ASSERT_TRUE(apptest::FocusOn(window.BBOk));
                QTest::keyClick(window.windowHandle(), Qt::Key_Return);
            }
        });
        EXPECT_EQ(report.modalResult(), toolkit::ModalResult::Ok);
        EXPECT_EQ(form.SSpisok->Row(), 3) << way;
    }
    EXPECT_TRUE(messages.texts.isEmpty());
}

// Where the report is cancelled from; every way selects the first position of the row's name.
struct CancelCase {
    const char* name;
    std::function<void(TFOtchDey&)> cancel;
};

// Sends a full click before the double click, as a real mouse does, at a point of the widget that
// need not lie in any cell.
void DoubleClickAt(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

class CancelReport : public DayCommands, public testing::WithParamInterface<CancelCase> {};

// The report's row 3 comes from the fourth position, but the jump looks the name up from the top
// of the list and stops at the first "Мыло", row 2. Starting from row 5 shows that the selection
// really moved.
TEST_P(CancelReport, GoesToTheFirstPositionOfTheSelectedName) {
    list.Position("Хлеб").Sale(5, 1).Position("Мыло").Sale(5, 2).Position("Соль").Position("Мыло").Sale(5, 3);
    list.Position("Сыр");
    Refresh();
    SelectRow(5);
    SelectDay(5);
    RunReport([&](TFOtchDey& window) {
        ASSERT_EQ(window.SOtchet->RowCount(), 4);
        // The row of the second "Мыло", the fourth position.
        uitest::ClickCell(*window.SOtchet, 2, 3);
        GetParam().cancel(window);
    });
    EXPECT_EQ(report.modalResult(), toolkit::ModalResult::Cancel);
    EXPECT_EQ(form.SSpisok->Row(), 2);
    // The selection events ran: the views show the position gone to.
    EXPECT_EQ(form.PNameProd->text(), U("Продажи Мыло за 5е число"));
    EXPECT_TRUE(messages.texts.isEmpty());
}

// The header, the corner and the space below the rows name no position themselves; the jump still
// uses row 3, selected before the cancel.
INSTANTIATE_TEST_SUITE_P(
    Sales, CancelReport,
    testing::Values(
        CancelCase{"double_click_on_the_name", [](TFOtchDey& w) { uitest::DoubleClickCell(*w.SOtchet, 1, 3); }},
        CancelCase{"double_click_on_the_quantity", [](TFOtchDey& w) { uitest::DoubleClickCell(*w.SOtchet, 2, 3); }},
        CancelCase{"double_click_on_the_number", [](TFOtchDey& w) { uitest::DoubleClickCell(*w.SOtchet, 0, 3); }},
        CancelCase{"double_click_on_the_header", [](TFOtchDey& w) { uitest::DoubleClickCell(*w.SOtchet, 1, 0); }},
        CancelCase{"double_click_on_the_corner", [](TFOtchDey& w) { uitest::DoubleClickCell(*w.SOtchet, 0, 0); }},
        CancelCase{"double_click_below_the_rows",
                   [](TFOtchDey& w) {
                       QWidget* area = w.SOtchet->viewport();
                       // Four rows must leave more than 20 pixels free, or the point 10 pixels
                       // above the bottom edge could fall on a row.
                       ASSERT_GT(area->height(), 4 * w.SOtchet->RowHeight() + 20);
                       DoubleClickAt(area, QPoint(100, area->height() - 10));
                   }},
        CancelCase{"close_box", [](TFOtchDey& w) { uitest::CloseByCloseBox(&w); }}),
    CaseName());

// The text typed over the name in report row 1, and the list row expected after the double click.
struct EditedCase {
    const char* name;
    const char* typed;
    int rowAfter;
};

class EditedReport : public DayCommands, public testing::WithParamInterface<EditedCase> {};

// The user may type into a report cell before the double click: the text the cell shows counts.
TEST_P(EditedReport, TheNameCellIsReadAsItShows) {
    const EditedCase& c = GetParam();
    // No day is selected, and only day 1 has sales, so the report opens on day 1. "Мыло" is
    // missing from it but can still be jumped to, because the name is looked up in the list.
    list.Position("Хлеб").Sale(1, 1).Position("Мыло").Position("Соль").Sale(1, 2);
    Refresh();
    SelectRow(3);
    RunReport([&](TFOtchDey& window) {
        // F2 opens the cell's editor; a double click would cancel the report.
        uitest::ClickCell(*window.SOtchet, 1, 1);
        QTest::keyClick(window.SOtchet, Qt::Key_F2);
        auto* editor = window.SOtchet->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // End and then Shift+Home select the whole name, so the typed text replaces it instead of
        // being added to it.
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Home, Qt::ShiftModifier);
        uitest::TypeText(editor, U(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_EQ(window.SOtchet->Cell(1, 1), U(c.typed));
        // The double click falls on the quantity, yet the name is taken from the edited cell of
        // the same row.
        uitest::DoubleClickCell(*window.SOtchet, 2, 1);
    });
    // A name that is not found, whether by spelling, case or a character outside the list's set,
    // leaves the list on row 3 without a message.
    EXPECT_EQ(form.SSpisok->Row(), c.rowAfter);
    EXPECT_TRUE(messages.texts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sales, EditedReport,
                         testing::Values(EditedCase{"another_name_in_the_list", "Мыло", 2},
                                         EditedCase{"a_name_not_in_the_list", "Хлеба", 3},
                                         EditedCase{"other_case_matches_nothing", "хлеб", 3},
                                         EditedCase{"a_character_the_list_cannot_hold", "Хлеб ☺", 3}),
                         CaseName());

TEST_F(DayCommands, EveryReportStartsAgainFromTheHeaderRow) {
    for (int i = 0; i < 30; ++i) {
        // Quantities start at 1 because a zero would drop the position from the report; 30
        // positions and the header give 31 rows.
        list.Position("Товар").Sale(1, i + 1);
    }
    // Index 2 is day 3, which gives the last position the only sale of that day.
    list.Last().sales[2] = 7;
    Refresh();
    SelectDay(1);
    RunReport([](TFOtchDey& window) {
        EXPECT_EQ(window.SOtchet->RowCount(), 31);
        // Selects a row far beyond the two rows of the final report, where the selection must be
        // back on row 1.
        uitest::ClickCell(*window.SOtchet, 1, 20);
        uitest::ClickButton(&window, U("Закрыть"));
    });
    BackToMainWindow();
    // A day without sales between two reports cuts the grid down to its header row.
    SelectDay(2);
    apptest::PressKey(Qt::Key_H);
    EXPECT_EQ(messages.texts, QStringList{U("За 2е число продаж не найдено!")});
    BackToMainWindow();
    SelectDay(3);
    RunReport([](TFOtchDey& window) {
        EXPECT_EQ(window.GB1->title(), U("Отчет по продажам за 3е число:"));
        EXPECT_EQ(window.SOtchet->FixedRows(), 1);
        EXPECT_EQ(window.SOtchet->FixedCols(), 1);
        EXPECT_EQ(window.SOtchet->RowCount(), 2);
        EXPECT_EQ(GridRow(*window.SOtchet, 0), QStringList({U("№"), U("Наименование"), U("Кол")}));
        EXPECT_EQ(GridRow(*window.SOtchet, 1), QStringList({"1", U("Товар"), "7"}));
        EXPECT_EQ(window.SOtchet->Row(), 1);
        uitest::ClickButton(&window, U("Закрыть"));
    });
}

} // namespace
