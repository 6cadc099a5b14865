#include "QtPrinters.h"
#include "UiDriver.h"

#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "ledger/TFOtpName.h"
#include "ledger/TFPrimName.h"
#include "support/TestCases.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Appends a line to the position's receipts or dispatches, as the invoice commands would.
void Receive(zemb& item, const char* number, int32_t quantity, const char* note = "") {
    item.receipts[item.receiptCount++] = {number, quantity, note};
}
void Dispatch(zemb& item, const char* number, int32_t quantity, const char* note = "") {
    item.dispatches[item.dispatchCount++] = {number, quantity, note};
}

class Views : public testing::Test {
protected:
    MirvalApp app;
    TForm1& form = *app.Form1;
    GoodsTable& table = app.table;

    zemb& Add(const char* name) {
        zemb& item = table[table.itemCount++];
        item.name = name;
        return item;
    }
    QStringList Row(StringGrid& grid, int row) {
        QStringList cells;
        for (int c = 0; c < grid.ColCount(); ++c) {
            cells << grid.Cell(c, row);
        }
        return cells;
    }
    void Refresh() {
        form.RefreshList();
        form.RefreshCurrent();
    }
};

TEST_F(Views, StartUpShowsTitleHeadersAndAnEmptyRow) {
    EXPECT_EQ(form.windowTitle(), U("Мирвал (ЗЕМБ) версия 2.2  - NewFile.zmb"));
    EXPECT_EQ(form.currentFileName, "NewFile.zmb");
    EXPECT_EQ(Row(*form.SSpisok, 0), QStringList({U("№"), U("Наименование"), U("В наличии"), U("Ост.на месяц"),
                                                  U("Продано"), U("Получено"), U("Отписано")}));
    EXPECT_EQ(form.SSpisok->RowCount(), 2);
    EXPECT_EQ(Row(*form.SSpisok, 1), QStringList(7, QString()));
    EXPECT_EQ(form.SProdagi->Cell(0, 0), U("Дата"));
    EXPECT_EQ(form.SProdagi->Cell(0, 1), U("Кол"));
    for (int d = 1; d <= 31; ++d) {
        EXPECT_EQ(form.SProdagi->Cell(d, 0), QString::number(d));
    }
    for (StringGrid* grid : {form.SPostupleniy, form.SOtpisannye}) {
        EXPECT_EQ(Row(*grid, 0), QStringList({U("№"), U("Номер накладной"), U("Кол")}));
    }
    EXPECT_FALSE(form.RedProd->isVisible());
    EXPECT_EQ(form.centralWidget()->height() + form.statusBar()->height(), 536);
    EXPECT_EQ(form.width(), 690);
}

TEST_F(Views, FocusGoesToTheSearchBoxWhenTheWindowIsActive) {
    form.SSpisok->setFocus();
    form.activateWindow();
    ASSERT_TRUE(uitest::WaitFor([&] { return QApplication::activeWindow() == &form; }));
    EXPECT_TRUE(uitest::WaitFor([&] { return form.EPoisk->hasFocus(); }));
}

TEST_F(Views, EmptyListShowsRowOneWithItsNumberOnly) {
    Refresh();
    EXPECT_EQ(form.SSpisok->RowCount(), 2);
    EXPECT_EQ(Row(*form.SSpisok, 1), QStringList({"1", "", "", "", "", "", ""}));
    EXPECT_EQ(form.SPostupleniy->RowCount(), 2);
    EXPECT_EQ(form.PNameProd->text(), U("Продажи  за 1е число"));
}

TEST_F(Views, ListRowShowsTheFiguresAndZeroAsEmpty) {
    zemb& item = Add("\xd5\xeb\xe5\xe1"); // Хлеб
    item.monthStart = 10;
    Receive(item, "R1", 5);
    Dispatch(item, "D1", 3);
    item.sales[4] = 2;
    zemb& plain = Add("B");
    plain.sales[0] = -4;
    plain.sales[1] = 4;
    Refresh();
    EXPECT_EQ(form.SSpisok->RowCount(), 3);
    // In stock is opening + received - dispatched - sold: 10 + 5 - 3 - 2.
    EXPECT_EQ(Row(*form.SSpisok, 1), QStringList({"1", U("Хлеб"), "10", "10", "2", "5", "3"}));
    EXPECT_EQ(Row(*form.SSpisok, 2), QStringList({"2", "B", "", "", "", "", ""}));
    EXPECT_EQ(form.SProdagi->Cell(5, 1), "2");
    EXPECT_EQ(form.SProdagi->Cell(4, 1), "");
}

TEST_F(Views, CurrentPositionFillsLinesSalesCaptionAndNotes) {
    zemb& item = Add("\xd5\xeb\xe5\xe1");
    Receive(item, "R1", 5, "first");
    Receive(item, "R2", -1, "second");
    Dispatch(item, "D1", 0, "gone");
    item.sales[4] = 7;
    Refresh();
    EXPECT_EQ(Row(*form.SPostupleniy, 1), QStringList({"1", "R1", "5"}));
    EXPECT_EQ(Row(*form.SPostupleniy, 2), QStringList({"2", "R2", "-1"}));
    EXPECT_EQ(Row(*form.SOtpisannye, 1), QStringList({"1", "D1", ""}));
    EXPECT_EQ(app.FPrimName->MNP->toPlainText(), "first");
    EXPECT_EQ(app.FOtpName->MNO->toPlainText(), "gone");

    form.SProdagi->SetCol(5);
    EXPECT_EQ(form.PNameProd->text(), U("Продажи Хлеб за 5е число"));
    EXPECT_EQ(form.CKol->Value(), 7);
    form.SPostupleniy->SetRow(2);
    EXPECT_EQ(app.FPrimName->MNP->toPlainText(), "second");
}

TEST_F(Views, NumberCellOfReceiptRowOneIsLeftAloneWithoutLines) {
    Add("none");
    zemb& with = Add("with");
    Receive(with, "R", 1);
    Refresh();
    EXPECT_EQ(form.SPostupleniy->Cell(0, 1), "");
    form.SSpisok->SetRow(2);
    EXPECT_EQ(form.SPostupleniy->Cell(0, 1), "1");
    form.SSpisok->SetRow(1);
    EXPECT_EQ(Row(*form.SPostupleniy, 1), QStringList({"1", "", ""}));
}

TEST_F(Views, FewerLinesMoveTheInvoiceGridToItsLastLine) {
    zemb& many = Add("many");
    for (int j = 0; j < 4; ++j) {
        Receive(many, "R", j + 1, j == 3 ? "fourth" : "");
    }
    zemb& two = Add("two");
    Receive(two, "S", 1, "one");
    Receive(two, "S", 2, "two");
    Refresh();
    form.SPostupleniy->SetRow(4);
    EXPECT_EQ(app.FPrimName->MNP->toPlainText(), "fourth");
    form.SSpisok->SetRow(2);
    EXPECT_EQ(form.SPostupleniy->RowCount(), 3);
    EXPECT_EQ(form.SPostupleniy->Row(), 2);
    EXPECT_EQ(app.FPrimName->MNP->toPlainText(), "two");
}

TEST_F(Views, ShrinkingListMovesTheSelectionAndRefreshesForTheNewRow) {
    Add("a");
    zemb& b = Add("b");
    Receive(b, "RB", 9, "note b");
    Add("c");
    Refresh();
    form.SSpisok->SetRow(3);
    // The last position goes; the nested refresh from the grid's event must leave b on show.
    table[2] = zemb{};
    table.itemCount = 2;
    Refresh();
    EXPECT_EQ(form.SSpisok->Row(), 2);
    EXPECT_EQ(Row(*form.SPostupleniy, 1), QStringList({"1", "RB", "9"}));
    EXPECT_EQ(app.FPrimName->MNP->toPlainText(), "note b");
}

TEST_F(Views, TypedCellTextLastsUntilTheNextRefresh) {
    Add("a");
    Refresh();
    form.SSpisok->SetCell(1, 1, "typed");
    EXPECT_EQ(form.SSpisok->Cell(1, 1), "typed");
    form.RefreshList();
    EXPECT_EQ(form.SSpisok->Cell(1, 1), "a");
}

TEST_F(Views, NoteWindowsStartHiddenOnTopAndIgnoreTyping) {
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
        EXPECT_FALSE(c.window->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(c.window->windowFlags() & Qt::WindowSystemMenuHint);
        // Keys typed into the memo change nothing.
        c.memo->setPlainText("note");
        QTest::keyClicks(c.memo, "abc");
        QTest::keyClick(c.memo, Qt::Key_Backspace);
        EXPECT_EQ(c.memo->toPlainText(), "note");
        EXPECT_EQ(c.memo->viewport()->cursor().shape(), Qt::ForbiddenCursor);
    }
}

} // namespace
