// "Удалить запись": the confirmation, the message and what the list shows afterwards.
#include "GoodsWindow.h"

#include "app/TFExit.h"
#include "ledger/TFPrimName.h"
#include "toolkit/SpinEdit.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <ostream>

namespace {

using ::PrintTo;

// Compared with the dialog's window title, so the question is looked for in the title bar and not
// in a label.
const char* const kQuestion = "Вы уверены, что хотите удалить запись из списка?";
const char* const kAllRight = "Ну ладно... :)))";

enum class Route { Shortcut, PopupItem, MenuItem };

// Each test fills the list, shows it, picks a row and then goes through Delete or Confirm. Both
// leave the title of the dialog they answered in `question`.
class DeletePosition : public GoodsWindow {
protected:
    // Starts "Удалить запись" and answers its confirmation with `button`, or by its close box when null.
    void Delete(const char* button, Route route = Route::Shortcut) {
        // The answer is queued before the command starts. The dialog is modal, so the key press or
        // menu choice below does not come back until something has closed it. `button` is captured
        // by value because the step runs later, from inside the dialog's own event loop.
        uitest::WhenModal([this, button](QWidget* dialog) {
            question = dialog->windowTitle();
            if (button != nullptr) {
                uitest::ClickButton(dialog, U(button));
            } else {
                uitest::CloseByCloseBox(dialog);
            }
        });
        switch (route) {
        case Route::Shortcut:
            apptest::PressKey(Qt::Key_X);
            break;
        case Route::PopupItem:
            apptest::ChoosePopupItem(*form.SSpisok, "NDelete");
            break;
        case Route::MenuItem:
            apptest::ChooseMenuItem(app, "N14");
            break;
        }
        // Fails when the chosen route opened no dialog and the queued answer was left unused.
        EXPECT_TRUE(uitest::AllModalStepsRan());
    }
    void Confirm(Route route = Route::Shortcut) { Delete("Стопудово!", route); }

    // Stays empty until a dialog has been answered, so comparing it also shows that the dialog
    // came up.
    QString question;
};

TEST_F(DeletePosition, EmptyListHasNothingToDelete) {
    ShowList();
    // Counts from here on, before the key is pressed. Zero at the end means the window was not
    // even shown briefly, which a check of its visibility afterwards could miss.
    apptest::EventCounter shows(app.FExit.get(), QEvent::Show);
    // Pressed directly because Delete() expects a dialog to answer and would fail here.
    apptest::PressKey(Qt::Key_X);
    EXPECT_EQ(messages.texts, QStringList{U("Нечего удалять... :-((")});
    EXPECT_EQ(shows.count, 0);
    EXPECT_EQ(table.itemCount(), 0);
}

struct RouteCase {
    const char* name;
    Route route;
};

class DeleteByEveryRoute : public DeletePosition, public testing::WithParamInterface<RouteCase> {};

TEST_P(DeleteByEveryRoute, RemovesTheCurrentPositionAndShowsTheNextInItsRow) {
    // Each position has its own receipt, note and sales day, so a value left over from "А" or "Б"
    // cannot pass for one of "В".
    list.Position("А")
        .Receipt("П-1", 4, "первая")
        .Sale(1, 1)
        .Position("Б", 7)
        .Receipt("П-2", 5, "вторая")
        .Sale(2, 2)
        .Position("В", 9)
        .Receipt("П-3", 6, "третья")
        .Dispatch("О-3", 1)
        .Sale(3, 3);
    ShowList();
    SelectRow(2);

    Confirm(GetParam().route);

    EXPECT_EQ(question, U(kQuestion));
    EXPECT_EQ(messages.texts, QStringList{U(kAllRight)});
    EXPECT_EQ(table.itemCount(), 2);
    EXPECT_EQ(ListNames(), (QStringList{U("А"), U("В")}));
    // Row 0 holds the headings, so row 2 is the second position. The row number stays and the
    // position under it changes from "Б" to "В".
    EXPECT_EQ(form.SSpisok->Row(), 2);
    // The third cell is what remains: 9 at the start, plus 6 received, minus 1 dispatched, minus 3
    // sold, gives 11.
    EXPECT_EQ(ListRow(2), (QStringList{"2", U("В"), "11", "9", "3", "6", "1"}));
    EXPECT_EQ(form.SPostupleniy->Cell(1, 1), U("П-3"));
    EXPECT_EQ(form.SOtpisannye->Cell(1, 1), U("О-3"));
    EXPECT_EQ(form.SProdagi->Cell(3, 1), "3");
    // Day 2 was the sale of the deleted "Б". A grid that only wrote the new day 3 and did not
    // blank the old one would still show it.
    EXPECT_EQ(form.SProdagi->Cell(2, 1), "");
    EXPECT_EQ(app.FPrimName->MNP->toPlainText(), U("третья"));
}

INSTANTIATE_TEST_SUITE_P(Goods, DeleteByEveryRoute,
                         testing::Values(RouteCase{"CtrlX", Route::Shortcut}, RouteCase{"PopupItem", Route::PopupItem},
                                         RouteCase{"MainMenuItem", Route::MenuItem}),
                         CaseName());

struct DeclineCase {
    const char* name;
    // Null stands for the close box, as in Delete().
    const char* button;
};

class DeclineDelete : public DeletePosition, public testing::WithParamInterface<DeclineCase> {};

TEST_P(DeclineDelete, ChangesNothingAndSaysNothing) {
    list.Position("А").Position("Б");
    ShowList();
    SelectRow(2);
    Delete(GetParam().button);
    EXPECT_EQ(question, U(kQuestion));
    // The message follows a confirmed delete, so a declined one must leave the list of messages
    // empty.
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(table.itemCount(), 2);
    EXPECT_EQ(ListNames(), (QStringList{U("А"), U("Б")}));
    EXPECT_EQ(form.SSpisok->Row(), 2);
}

INSTANTIATE_TEST_SUITE_P(Goods, DeclineDelete,
                         testing::Values(DeclineCase{"NotQuite", "Не совсем"}, DeclineCase{"CloseBox", nullptr}),
                         CaseName());

TEST_F(DeletePosition, LastPositionWhileCurrentMakesTheNewLastRowCurrent) {
    // "Б" has no sale on day 5, while both its neighbours have. The blank cell checked at the end
    // therefore shows that the sales grid moved to "Б" and kept neither 9 nor 2.
    list.Position("А").Sale(5, 2).Position("Б").Position("В").Sale(5, 9);
    ShowList();
    SelectRow(3);
    Confirm();
    EXPECT_EQ(ListNames(), (QStringList{U("А"), U("Б")}));
    // Row 3 no longer exists once two positions are left, so the selection has to move back to row
    // 2.
    EXPECT_EQ(form.SSpisok->Row(), 2);
    EXPECT_EQ(form.SProdagi->Cell(5, 1), "");
}

TEST_F(DeletePosition, OnlyPositionLeavesOneEmptyRow) {
    list.Position("А", 3).Receipt("П-1", 4, "примечание").Sale(1, 1);
    ShowList();
    Confirm();
    EXPECT_EQ(table.itemCount(), 0);
    // The heading row and one blank row: the grid keeps a row even with no positions, and that row
    // still carries its number 1.
    EXPECT_EQ(form.SSpisok->RowCount(), 2);
    EXPECT_EQ(ListRow(1), (QStringList{"1", "", "", "", "", "", ""}));
    EXPECT_EQ(form.SPostupleniy->Cell(1, 1), "");
    EXPECT_EQ(form.SPostupleniy->Cell(2, 1), "");
    EXPECT_EQ(form.SProdagi->Cell(1, 1), "");
    EXPECT_EQ(app.FPrimName->MNP->toPlainText(), "");
}

TEST_F(DeletePosition, PositionMovingUpBringsItsOwnEmptyReceipts) {
    list.Position("А").Receipt("П-1", 4, "примечание").Receipt("П-2", 5, "ещё").Position("Б");
    ShowList();
    Confirm();
    EXPECT_EQ(ListNames(), QStringList{U("Б")});
    // "А" had two receipts and "Б" has none, so the grid has to shrink to the heading and one
    // blank row as well as lose its texts.
    EXPECT_EQ(form.SPostupleniy->RowCount(), 2);
    EXPECT_EQ(form.SPostupleniy->Cell(1, 1), "");
    EXPECT_EQ(form.SPostupleniy->Cell(2, 1), "");
    EXPECT_EQ(app.FPrimName->MNP->toPlainText(), "");
}

// The edit window must not keep the deleted position's values for whichever position takes its row.
TEST_F(DeletePosition, EditWindowShowsThePositionNowCurrent) {
    list.Position("А", 1).Position("Б", 2).Position("В", 3);
    ShowList();
    SelectRow(2);
    apptest::PressKey(Qt::Key_C);
    // The edit window has to be active before the main window is brought back. An activation
    // arriving later could take the keyboard away from the delete key.
    ASSERT_TRUE(uitest::WaitFor([this] { return editor.isActiveWindow(); }));
    ASSERT_TRUE(apptest::ActivateMainWindow(app));

    Confirm();

    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.EName->text(), U("В"));
    EXPECT_EQ(editor.COst->Value(), 3);
    // OK writes the boxes to the current position. Had the window still held "Б" and 2, this click
    // would have overwritten "В" in row 2, which the next two checks would show.
    uitest::ClickButton(&editor, U("Все ОК!"));
    EXPECT_EQ(ListNames(), (QStringList{U("А"), U("В")}));
    EXPECT_EQ(table[1].monthStart, 3);
}

} // namespace
