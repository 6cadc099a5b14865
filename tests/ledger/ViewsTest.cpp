/*
 * Runs the whole main window and checks what its views show: the goods list, the sales, receipt
 * and dispatch grids, the caption and the two note windows. Most tests fill the shared table
 * through a one-line builder or directly, call a refresh, and compare grid rows with literal
 * texts. Moving a grid's selection is the other way in: its event redraws what depends on the
 * chosen row or day without a further refresh. Changes made straight to the table stay unseen
 * until a refresh, so the order of change, refresh and check matters in every such test. Sizes are
 * those of the designed window, 690 wide with a client height of 536.
 */
#include "ListBuilder.h"
#include "MainWindowDriver.h"
#include "QtPrinters.h"
#include "UiDriver.h"
#include "ledger/MainView.h"
#include "listfile/FileCommands.h"
#include "support/ProgramTest.h"

#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "ledger/TFOtpName.h"
#include "ledger/TFPrimName.h"
#include "support/TestCases.h"
#include "toolkit/GroupBox.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using apptest::GridRow;

// Adds nothing of its own. It gives these tests their suite name, while form, app, table, list and
// Refresh() come from the base fixture, which sets up a program for the test.
class Views : public apptest::ProgramTest {};

TEST_F(Views, StartUpShowsTitleHeadersAndAnEmptyRow) {
    EXPECT_EQ(form.windowTitle(), U("Мирвал (ЗЕМБ) версия 2.2  - NewFile.zmb"));
    EXPECT_EQ(form.files->currentFileName, "NewFile.zmb");
    EXPECT_EQ(GridRow(*form.SSpisok, 0), QStringList({U("№"), U("Наименование"), U("В наличии"), U("Ост.на месяц"),
                                                      U("Продано"), U("Получено"), U("Отписано")}));
    EXPECT_EQ(form.SSpisok->RowCount(), 2);
    // No refresh has run yet, so even the number cell is empty. After a refresh the same empty
    // list shows "1" there, which EmptyListShowsRowOneWithItsNumberOnly pins down.
    EXPECT_EQ(GridRow(*form.SSpisok, 1), QStringList(7, QString()));
    // Cell() takes the column first and the row second. Column 0 of the sales grid holds the
    // captions, so day d is column d and its quantity is Cell(d, 1).
    EXPECT_EQ(form.SProdagi->Cell(0, 0), U("Дата"));
    EXPECT_EQ(form.SProdagi->Cell(0, 1), U("Кол"));
    for (int d = 1; d <= 31; ++d) {
        EXPECT_EQ(form.SProdagi->Cell(d, 0), QString::number(d));
    }
    for (StringGrid* grid : {form.SPostupleniy, form.SOtpisannye}) {
        EXPECT_EQ(GridRow(*grid, 0), QStringList({U("№"), U("Номер накладной"), U("Кол")}));
    }
    EXPECT_FALSE(form.RedProd->isVisible());
    EXPECT_EQ(form.centralWidget()->height(), 536);
    // The panel and the status bar fill the client height between them, with no gap and no
    // overlap.
    EXPECT_EQ(form.Panel1->height() + form.StatusBar->height(), 536);
    EXPECT_EQ(form.width(), 690);
}

// The main window goes to the screen before its parts are built. They are all there and in their places before
// the program reads its first event, so the first picture of the window is the whole window.
TEST_F(Views, TheMainWindowIsWholeBeforeTheFirstEvent) {
    ASSERT_TRUE(form.isVisible());
    EXPECT_TRUE(form.centralWidget()->isVisible());
    EXPECT_EQ(form.centralWidget()->geometry(), QRect(0, form.menuBar()->height(), 690, 536));
    const QWidget* parts[] = {form.SSpisok, form.SProdagi,  form.SPostupleniy, form.SOtpisannye,
                              form.EPoisk,  form.StatusBar, form.PUp1};
    for (const QWidget* part : parts) {
        EXPECT_TRUE(part->isVisible()) << part->objectName().toStdString();
    }
    // RedProd is left out of the loop above because it must start hidden, even in a window that is
    // otherwise complete.
    EXPECT_FALSE(form.RedProd->isVisible());
}

// A larger window, resized or maximised, shows more of the goods list; the grids above keep their places.
TEST_F(Views, ALargerWindowGivesItsRoomToTheGoodsListAndTheSearchBox) {
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Reads the geometries anew at each call, so the same list can be taken before and after the
    // resize. GPoisk is compared by position alone: the box may change its size, and the 1 by 1
    // size is a filler that makes the rectangles comparable.
    const auto places = [this] {
        return QList<QRect>{form.SProdagi->geometry(),
                            form.SPostupleniy->geometry(),
                            form.SOtpisannye->geometry(),
                            form.PUp1->geometry(),
                            form.PUp2->geometry(),
                            form.RedProd->geometry(),
                            QRect(form.GPoisk->pos(), QSize(1, 1))};
    };
    const QList<QRect> before = places();
    const QRect list = form.SSpisok->geometry();
    const QRect search = form.EPoisk->geometry();
    const int name = form.SSpisok->ColWidth(1);

    form.resize(form.width() + 300, form.height() + 200);
    // The resize reaches the central widget through events, so the geometry is checked after
    // waiting. The title bar and menu are outside this height, hence 536 + 200 and not the height
    // of the form.
    ASSERT_TRUE(uitest::WaitFor([&] { return form.centralWidget()->height() == 536 + 200; }));
    EXPECT_EQ(places(), before);
    // adjusted() moves the right and bottom edges and leaves the top left corner, so the list must
    // grow without moving. The search box below gains width alone.
    EXPECT_EQ(form.SSpisok->geometry(), list.adjusted(0, 0, 300, 200));
    EXPECT_EQ(form.EPoisk->geometry(), search.adjusted(0, 0, 300, 0));
    // The name column takes all 300 extra pixels. If the other columns shared them, this width
    // would be smaller although the list itself had the right size.
    EXPECT_EQ(form.SSpisok->ColWidth(1), name + 300);
    // QRect::bottom() is the last row inside the rectangle, y + height - 1, so a bar that touches
    // the lower edge ends at height - 1.
    EXPECT_EQ(form.StatusBar->geometry().bottom(), form.centralWidget()->height() - 1);
    EXPECT_EQ(form.StatusBar->width(), form.centralWidget()->width());

    // Never smaller than the designed window, and back to it as it was.
    form.resize(200, 200);
    // 200 by 200 is below the minimum, so the window has to stop at the designed size. Comparing
    // with the values saved before the first resize shows that growing and shrinking leave no
    // drift.
    ASSERT_TRUE(uitest::WaitFor([&] { return form.centralWidget()->height() == 536; }));
    EXPECT_EQ(form.width(), 690);
    EXPECT_EQ(form.SSpisok->geometry(), list);
    EXPECT_EQ(form.SSpisok->ColWidth(1), name);
}

TEST_F(Views, FocusGoesToTheSearchBoxWhenTheWindowIsActive) {
    // Puts the focus elsewhere first, so that a pass needs the activation to move it to the search
    // box.
    form.SSpisok->setFocus();
    form.activateWindow();
    ASSERT_TRUE(uitest::WaitFor([&] { return QApplication::activeWindow() == &form; }));
    EXPECT_TRUE(uitest::WaitFor([&] { return form.EPoisk->hasFocus(); }));
}

TEST_F(Views, EmptyListShowsRowOneWithItsNumberOnly) {
    Refresh();
    EXPECT_EQ(form.SSpisok->RowCount(), 2);
    EXPECT_EQ(GridRow(*form.SSpisok, 1), QStringList({"1", "", "", "", "", "", ""}));
    EXPECT_EQ(form.SPostupleniy->RowCount(), 2);
    // The two spaces are expected: the name of the position stands between them, and an empty list
    // has no name to put there.
    EXPECT_EQ(form.PNameProd->text(), U("Продажи  за 1е число"));
}

TEST_F(Views, ListRowShowsTheFiguresAndZeroAsEmpty) {
    // Receipt, Dispatch and Sale apply to the position named last. Sale takes the day and then the
    // quantity, so the first position sells 2 on day 5 and B sells -4 on day 1 and 4 on day 2.
    list.Position("Хлеб", 10).Receipt("R1", 5).Dispatch("D1", 3).Sale(5, 2).Position("B").Sale(1, -4).Sale(2, 4);
    Refresh();
    EXPECT_EQ(form.SSpisok->RowCount(), 3);
    // In stock is opening + received - dispatched - sold: 10 + 5 - 3 - 2.
    EXPECT_EQ(GridRow(*form.SSpisok, 1), QStringList({"1", U("Хлеб"), "10", "10", "2", "5", "3"}));
    // B's sales cancel out, -4 + 4 = 0, and its stock is 0 as well. Every figure is therefore
    // drawn as an empty cell, not as "0".
    EXPECT_EQ(GridRow(*form.SSpisok, 2), QStringList({"2", "B", "", "", "", "", ""}));
    // The first position is current after the refresh, so the sales grid shows its days. Day 4 has
    // no sale and follows the same rule of zero as empty.
    EXPECT_EQ(form.SProdagi->Cell(5, 1), "2");
    EXPECT_EQ(form.SProdagi->Cell(4, 1), "");
}

TEST_F(Views, CurrentPositionFillsLinesSalesCaptionAndNotes) {
    list.Position("Хлеб").Receipt("R1", 5, "first").Receipt("R2", -1, "second").Dispatch("D1", 0, "gone").Sale(5, 7);
    Refresh();
    EXPECT_EQ(GridRow(*form.SPostupleniy, 1), QStringList({"1", "R1", "5"}));
    EXPECT_EQ(GridRow(*form.SPostupleniy, 2), QStringList({"2", "R2", "-1"}));
    // A zero quantity leaves the cell empty but keeps the line, with its number and note. A
    // negative quantity, as in R2 above, is shown as it is.
    EXPECT_EQ(GridRow(*form.SOtpisannye, 1), QStringList({"1", "D1", ""}));
    EXPECT_EQ(app.FPrimName->MNP->toPlainText(), "first");
    EXPECT_EQ(app.FOtpName->MNO->toPlainText(), "gone");

    // Choosing a day is enough to update the caption and the quantity box; no refresh is called
    // here. The same holds for the note when the receipt row changes below.
    form.SProdagi->SetCol(5);
    EXPECT_EQ(form.PNameProd->text(), U("Продажи Хлеб за 5е число"));
    EXPECT_EQ(form.CKol->Value(), 7);
    form.SPostupleniy->SetRow(2);
    EXPECT_EQ(app.FPrimName->MNP->toPlainText(), "second");
}

// The order of the three steps is the point. The first position has no receipts, so the cell is
// still blank; the second writes "1" into it; going back clears the invoice number and quantity
// but leaves that "1" standing.
TEST_F(Views, NumberCellOfReceiptRowOneIsLeftAloneWithoutLines) {
    list.Position("none").Position("with").Receipt("R", 1);
    Refresh();
    EXPECT_EQ(form.SPostupleniy->Cell(0, 1), "");
    form.SSpisok->SetRow(2);
    EXPECT_EQ(form.SPostupleniy->Cell(0, 1), "1");
    form.SSpisok->SetRow(1);
    EXPECT_EQ(GridRow(*form.SPostupleniy, 1), QStringList({"1", "", ""}));
}

TEST_F(Views, FewerLinesMoveTheInvoiceGridToItsLastLine) {
    list.Position("many").Receipt("R", 1).Receipt("R", 2).Receipt("R", 3).Receipt("R", 4, "fourth");
    list.Position("two").Receipt("S", 1, "one").Receipt("S", 2, "two");
    Refresh();
    // Row 4 exists for the first position alone. The second has two lines, so the grid shrinks to
    // 3 rows with its header and the selection has to land on row 2, with the note following it to
    // "two".
    form.SPostupleniy->SetRow(4);
    EXPECT_EQ(app.FPrimName->MNP->toPlainText(), "fourth");
    form.SSpisok->SetRow(2);
    EXPECT_EQ(form.SPostupleniy->RowCount(), 3);
    EXPECT_EQ(form.SPostupleniy->Row(), 2);
    EXPECT_EQ(app.FPrimName->MNP->toPlainText(), "two");
}

TEST_F(Views, ShrinkingListMovesTheSelectionAndRefreshesForTheNewRow) {
    list.Position("a").Position("b").Receipt("RB", 9, "note b").Position("c");
    Refresh();
    form.SSpisok->SetRow(3);
    // The last position goes; the nested refresh from the grid's event must leave b on show.
    table[2] = zemb{};
    // The table is changed directly, without a command, so the views learn of it from the
    // Refresh() that follows. The selection is still on row 3, which the shorter list no longer
    // has.
    table.SetItemCount(2);
    Refresh();
    EXPECT_EQ(form.SSpisok->Row(), 2);
    EXPECT_EQ(GridRow(*form.SPostupleniy, 1), QStringList({"1", "RB", "9"}));
    EXPECT_EQ(app.FPrimName->MNP->toPlainText(), "note b");
}

// A refresh that finds the same lines leaves the lines grid and the note alone, yet whatever changed them since
// the last refresh, in the table or on the screen, is shown from the table again.
TEST_F(Views, RefreshShowsTheLinesAgainWhateverChangedThem) {
    // change runs between two refreshes; row and note are what the first receipt line must show
    // afterwards. The note is UTF-8 and goes through U() before it is compared.
    struct Case {
        const char* what;
        std::function<void(MirvalApp&)> change;
        QStringList row;
        const char* note;
    };
    const Case cases[] = {
        {"nothing", [](MirvalApp&) {}, {"1", "R1", "5"}, "first"},
        {"written into the grid",
         [](MirvalApp& p) {
             p.Form1->SPostupleniy->SetCell(1, 1, "X");
             // Confirms that the foreign text really reached the grid. Without this the case could
             // pass because nothing had been changed.
             ASSERT_EQ(p.Form1->SPostupleniy->Cell(1, 1), "X");
         },
         {"1", "R1", "5"},
         "first"},
        {"number edited in the table",
         [](MirvalApp& p) { p.table[0].receipts[0].number = "R9"; },
         {"1", "R9", "5"},
         "first"},
        {"quantity edited in the table",
         [](MirvalApp& p) { p.table[0].receipts[0].quantity = 6; },
         {"1", "R1", "6"},
         "first"},
        {"note edited in the table",
         [](MirvalApp& p) { p.table[0].receipts[0].note = "new"; },
         {"1", "R1", "5"},
         "new"},
        {"note window written",
         [](MirvalApp& p) { p.FPrimName->MNP->setPlainText("other"); },
         {"1", "R1", "5"},
         "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the record and the count so that the builder starts again at position 0.
        // Otherwise the edits of the previous case would carry over into this one.
        table[0] = zemb{};
        table.SetItemCount(0);
        ListBuilder(table).Position("a").Receipt("R1", 5, "first").Receipt("R2", 1, "second");
        // The second refresh meets the lines the first one has just shown. That puts the view in
        // the state where it may skip the redraw, which is the state each change must get past.
        Refresh();
        Refresh();
        c.change(app);
        form.view->RefreshCurrent();
        EXPECT_EQ(GridRow(*form.SPostupleniy, 1), c.row);
        // The second line is touched by no case, so it must come out the same each time.
        EXPECT_EQ(GridRow(*form.SPostupleniy, 2), QStringList({"2", "R2", "1"}));
        EXPECT_EQ(app.FPrimName->MNP->toPlainText(), U(c.note));
    }
}

TEST_F(Views, TypedCellTextLastsUntilTheNextRefresh) {
    list.Position("a");
    Refresh();
    // SetCell() writes to the grid and not to the table, so the name in the record is still "a"
    // and returns with the next refresh of the list.
    form.SSpisok->SetCell(1, 1, "typed");
    EXPECT_EQ(form.SSpisok->Cell(1, 1), "typed");
    form.view->RefreshList();
    EXPECT_EQ(form.SSpisok->Cell(1, 1), "a");
}

TEST_F(Views, NoteWindowsStartHiddenOnTopAndIgnoreTyping) {
    // Ties each window to its own memo, caption and place, so one loop can hold both windows to
    // the same rules.
    struct NoteCase {
        QWidget* window;
        QPlainTextEdit* memo;
        const char* caption;
        QPoint position;
    };
    for (const NoteCase& c :
         {NoteCase{app.FPrimName.get(), app.FPrimName->MNP, "Примечание к накл.поступления", {212, 202}},
          NoteCase{app.FOtpName.get(), app.FOtpName->MNO, "Примечание к накл.отписаным", {529, 201}}}) {
        EXPECT_FALSE(c.window->isVisible());
        EXPECT_EQ(c.window->windowTitle(), U(c.caption));
        EXPECT_EQ(c.window->geometry(), QRect(c.position, QSize(289, 86)));
        EXPECT_TRUE(c.window->windowFlags() & Qt::WindowStaysOnTopHint);
        // With neither a close button nor a system menu, the title bar gives the user no way to
        // close a note window.
        EXPECT_FALSE(c.window->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(c.window->windowFlags() & Qt::WindowSystemMenuHint);
        // Keys typed into the memo change nothing.
        c.memo->setPlainText("note");
        // The keys go straight to the memo, which receives them although its window is hidden.
        // Setting the text from code works, as the line before shows, so it is typing alone that
        // is refused.
        QTest::keyClicks(c.memo, "abc");
        QTest::keyClick(c.memo, Qt::Key_Backspace);
        EXPECT_EQ(c.memo->toPlainText(), "note");
        // A text edit scrolls its content in a viewport, and the mouse is over that child, so the
        // cursor has to be set there to be seen.
        EXPECT_EQ(c.memo->viewport()->cursor().shape(), Qt::ForbiddenCursor);
    }
}

} // namespace
