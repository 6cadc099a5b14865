// The main window's grids as a shopkeeper works them: what can be typed into, figures that are never cut,
// shortfalls that stand out, and the pop-up menu acting on the cell clicked.
#include "goods/GoodsWindow.h"

#include "toolkit/Controls.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <functional>
#include <string>

namespace {

class GridsAtTheCounter : public GoodsWindow {
protected:
    // The cell's pixels that are dark red rather than black, grey or white.
    static int RedPixels(StringGrid& grid, int col, int row) {
        const QImage shown = grid.grab(grid.CellRect(col, row)).toImage();
        int red = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                red += c.red() > c.green() + 40 && c.red() > c.blue() + 40 ? 1 : 0;
            }
        }
        return red;
    }
    // Whether the whole text of a cell has room in it.
    static bool ShowsWhole(StringGrid& grid, int col, int row) {
        return QFontMetrics(grid.font()).horizontalAdvance(grid.Cell(col, row)) + 4 <= grid.ColWidth(col);
    }
};

// Only the goods list's names take typing, for "Добавить в поиск"; a typed figure would look stored and is not.
TEST_F(GridsAtTheCounter, OnlyTheGoodsNamesCanBeTypedInto) {
    list.Position("Соль", 44).Receipt("П-1", 5).Dispatch("О-1", 3).Sale(2, 7);
    ShowList();
    struct Cell {
        const char* what;
        StringGrid* grid;
        int col;
        int row;
        bool editable;
    };
    const Cell cells[] = {
        {"goods name", form.SSpisok, 1, 1, true},
        {"in stock", form.SSpisok, 2, 1, false},
        {"month start", form.SSpisok, 3, 1, false},
        {"sold", form.SSpisok, 4, 1, false},
        {"received", form.SSpisok, 5, 1, false},
        {"dispatched", form.SSpisok, 6, 1, false},
        {"receipt number", form.SPostupleniy, 1, 1, false},
        {"receipt quantity", form.SPostupleniy, 2, 1, false},
        {"dispatch number", form.SOtpisannye, 1, 1, false},
        {"sales day", form.SProdagi, 2, 1, false},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.what);
        const QString before = c.grid->Cell(c.col, c.row);
        for (const auto& start :
             std::initializer_list<std::function<void()>>{[&] { uitest::ClickCell(*c.grid, c.col, c.row); },
                                                          [&] { uitest::DoubleClickCell(*c.grid, c.col, c.row); }}) {
            start();
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
            }
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            EXPECT_EQ(editor != nullptr, c.editable);
            EXPECT_EQ(c.grid->Cell(c.col, c.row), c.editable ? QString("999") : before);
            if (editor != nullptr) {
                QTest::keyClick(editor, Qt::Key_Escape);
            }
            c.grid->SetCell(c.col, c.row, before);
        }
    }
    // The typed name is copied into the search box as typed.
    uitest::ClickCell(*form.SSpisok, 1, 1);
    uitest::TypeText(form.SSpisok, U("С"));
    uitest::TypeText(QApplication::focusWidget(), U("ахар"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    apptest::ChoosePopupItem(*form.SSpisok, "NDobPoisk");
    EXPECT_EQ(form.EPoisk->text(), U("Сахар"));
}

// A shortfall shows in dark red in every figure column, with its minus: a screen reader reads the text as it is.
TEST_F(GridsAtTheCounter, NegativeFiguresShowInDarkRed) {
    list.Position("Соль", -1552).Sale(1, -3).Dispatch("О-1", -2).Position("Хлеб", 1552).Sale(1, 3).Receipt("П-1", 2);
    ShowList();
    // The current cell shows highlighted, not red: it is on the other row.
    uitest::ClickCell(*form.SSpisok, 1, 2);
    QApplication::processEvents();
    EXPECT_EQ(form.SSpisok->Cell(2, 1), "-1547");
    for (int col = 2; col <= 6; ++col) {
        SCOPED_TRACE(col);
        const bool negative = form.SSpisok->Cell(col, 1).startsWith('-');
        EXPECT_EQ(negative, col != 5);
        EXPECT_EQ(RedPixels(*form.SSpisok, col, 1) > 0, negative);
        EXPECT_EQ(RedPixels(*form.SSpisok, col, 2), 0) << "positive figures stay black";
    }
    EXPECT_EQ(RedPixels(*form.SSpisok, 1, 1), 0) << "names stay black";
}

// A figure is never cut: a day column widens to its widest figure and goes back to 19 pixels, and once the days no
// longer fit the sales grid scrolls sideways with a scroll bar under the row, which still shows whole.
TEST_F(GridsAtTheCounter, ColumnsWidenToTheirTextsAndScrollSidewaysWhenTheyNoLongerFit) {
    list.Position("Соль").Sale(3, 120).Sale(4, 1500).Position("Хлеб").Sale(3, 2).Position("Мука");
    for (int day = 1; day <= 31; ++day) {
        list.Sale(day, 100000 + day);
    }
    ShowList();
    StringGrid& sales = *form.SProdagi;
    for (int day : {3, 4}) {
        EXPECT_GT(sales.ColWidth(day), 19) << day;
        EXPECT_TRUE(ShowsWhole(sales, day, 1)) << day;
    }
    EXPECT_EQ(sales.ColWidth(5), 19);
    EXPECT_FALSE(sales.horizontalScrollBar()->isVisible());
    const int height = sales.height();

    uitest::ClickCell(*form.SSpisok, 1, 2);
    EXPECT_EQ(sales.ColWidth(3), 19);
    EXPECT_EQ(sales.ColWidth(4), 19);

    uitest::ClickCell(*form.SSpisok, 1, 3);
    ASSERT_TRUE(uitest::WaitFor([&] { return sales.horizontalScrollBar()->isVisible(); }));
    EXPECT_TRUE(uitest::WaitFor([&] { return sales.height() > height; }));
    QTest::keyClick(&sales, Qt::Key_End);
    for (int day : {1, 31}) {
        EXPECT_TRUE(ShowsWhole(sales, day, 1)) << day;
    }
    EXPECT_TRUE(sales.viewport()->geometry().contains(sales.CellRect(31, 1))) << "the row shows whole over the bar";

    uitest::ClickCell(*form.SSpisok, 1, 1);
    EXPECT_TRUE(uitest::WaitFor([&] { return !sales.horizontalScrollBar()->isVisible() && sales.height() == height; }));
}

// The same rule for the goods list and the invoice grids: a long name or invoice number widens its column, and
// the grid scrolls sideways to it.
TEST_F(GridsAtTheCounter, LongNamesAndNumbersWidenTheirColumns) {
    std::string name;
    for (int i = 0; i < 60; ++i) {
        name += "Ша";
    }
    list.Position(name.c_str()).Receipt(std::string(90, 'R').c_str(), 5).Position("Соль");
    ShowList();
    for (StringGrid* grid : {form.SSpisok, form.SPostupleniy}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        EXPECT_TRUE(ShowsWhole(*grid, 1, 1));
        EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
    }
    EXPECT_EQ(form.SSpisok->ColWidth(2), 59);
    EXPECT_FALSE(form.SOtpisannye->horizontalScrollBar()->isVisible());
}

// A right click picks the cell as a left click does, then the pop-up menu acts on it; on the header or below the
// rows it picks nothing.
TEST_F(GridsAtTheCounter, ARightClickMakesTheCellCurrentBeforeTheMenuActs) {
    list.Position("Соль", 4).Position("Сахар", 7);
    ShowList();
    StringGrid& goods = *form.SSpisok;
    apptest::ChoosePopupItemAt(goods, goods.CellRect(1, 2).center(), "NRedaktir");
    EXPECT_TRUE(uitest::WaitFor([this] { return editor.isVisible(); }));
    EXPECT_EQ(editor.EName->text(), U("Сахар"));
    EXPECT_EQ(goods.Row(), 2);
    editor.hide();

    ASSERT_TRUE(apptest::ActivateMainWindow(app));
    goods.SetRow(1);
    const QPoint belowTheRows(goods.CellRect(1, 2).center().x(), goods.CellRect(1, 2).bottom() + 20);
    apptest::ChoosePopupItemAt(goods, belowTheRows, "NRedaktir");
    EXPECT_TRUE(uitest::WaitFor([this] { return editor.isVisible(); }));
    EXPECT_EQ(editor.EName->text(), U("Соль"));
    editor.hide();
    ASSERT_TRUE(apptest::ActivateMainWindow(app));
    uitest::ClickCell(goods, 1, 0, Qt::RightButton);
    EXPECT_EQ(goods.Row(), 1);

    // The sales grid too: the day right-clicked is the day the entry panel opens for.
    apptest::ChoosePopupItemAt(*form.SProdagi, form.SProdagi->CellRect(5, 1).center(), "NRedaktirovat");
    EXPECT_TRUE(uitest::WaitFor([this] { return form.RedProd->isVisible(); }));
    EXPECT_EQ(form.SProdagi->Col(), 5);
    EXPECT_EQ(form.PNameProd->text(), U("Продажи Соль за 5е число"));
}

} // namespace
