// Where the cells lie, how they scroll, and what a repaint draws.
#include "StringGridTesting.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace gridtest;

// A full list is written cell by cell at every refresh: only the cells that show and change may cost a repaint.
TEST_F(StringGridTest, GrowingToAFullListRepaintsOnlyTheCellsThatShowAndChange) {
    grid->SetRowCount(2);
    RepaintLog log(*grid->viewport());
    grid->SetRowCount(1501);
    log.Clear();
    for (int r = 100; r <= 1500; ++r) {
        grid->SetCell(1, r, QString::number(r));
    }
    EXPECT_TRUE(log.Painted().isEmpty()) << "rows 100 and on are far below the view";
    EXPECT_EQ(grid->Cell(1, 700), "700");

    grid->SetCell(1, 3, "3");
    const QRect cell = grid->CellRect(1, 3).translated(-grid->viewport()->pos());
    EXPECT_EQ(log.Painted(), QRegion(cell));
    log.Clear();
    // Writing the text a cell already shows repaints nothing.
    grid->SetCell(1, 3, "3");
    EXPECT_TRUE(log.Painted().isEmpty());
    EXPECT_EQ(grid->CellRect(1, 1500).height(), 15);
}

// Lines come and go at the end of the invoice grids, mostly out of view. A new row count repaints the rows from
// the first one that came or went down to the viewport's bottom, nothing above them, and the window then shows
// exactly what a full repaint draws: the numbers, the empty background where rows went, the cells that moved.
TEST_F(StringGridTest, ANewRowCountRepaintsFromTheRowsThatChangedAndShowsWhatAFullRepaintDraws) {
    struct CountCase {
        const char* what;
        int from;
        int to;
        bool scrolledToTheEnd;
        int current;
        // Not where the cells scroll, the scroll bar comes or goes or the current cell moves up to the new last
        // row.
        bool keepsTheRowsAbove;
    };
    const CountCase cases[] = {
        {"a row added far below the view", 60, 61, false, 1, true},
        {"a row removed far below the view", 61, 60, false, 1, true},
        {"rows added in view", 8, 12, false, 1, true},
        {"rows removed in view", 12, 6, false, 1, true},
        {"the current row cut off", 12, 6, false, 9, false},
        {"rows enough for the scroll bar", 8, 60, false, 1, false},
        {"too few rows for the scroll bar", 60, 8, false, 1, false},
        {"a row added at the end of the view", 60, 61, true, 59, false},
        {"a row removed at the end of the view", 61, 60, true, 60, false},
    };
    for (const CountCase& c : cases) {
        grid->SetRowCount(c.from);
        for (int r = 0; r < c.from; ++r) {
            grid->SetCell(0, r, QString::number(r));
            grid->SetCell(2, r, QString("2:%1").arg(r));
        }
        grid->SetCurrentCell(1, c.scrolledToTheEnd ? c.from - 1 : 1);
        grid->SetCurrentCell(1, c.current);
        RepaintLog cells(*grid->viewport());
        RepaintLog frame(*grid);
        cells.Clear();
        frame.Clear();
        const int first = std::min(c.from, c.to);
        // What rows above the first one that changed show, in the viewport's and the grid's coordinates.
        const QRect area = grid->viewport()->geometry();
        const int keptBottom = std::min(grid->CellRect(1, first).top(), area.bottom() + 1);
        const QRect keptCells(0, 0, area.width(), keptBottom - area.top());
        const QRect keptNumbers(0, 0, area.left(), keptBottom);

        grid->SetRowCount(c.to);
        const QRegion cellsPainted = cells.Painted();
        const QRegion framePainted = frame.Painted();
        const QImage shown =
            window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, window.grab().toImage().convertToFormat(QImage::Format_RGB32)) << c.what;
        if (c.keepsTheRowsAbove) {
            EXPECT_TRUE(cellsPainted.intersected(keptCells).isEmpty()) << c.what;
            EXPECT_TRUE(framePainted.intersected(keptNumbers).isEmpty()) << c.what;
        }
        if (c.from > 20 && c.keepsTheRowsAbove) {
            EXPECT_TRUE(cellsPainted.isEmpty()) << c.what;
        }
    }
}

// With both scroll bars showing, a line added or removed below the view changes only the vertical bar's range:
// that bar repaints, the other one does not; a bar still comes and goes as the rows need it.
TEST_F(StringGridTest, WithBothBarsShowingANewRowCountRepaintsOnlyTheBarWhoseRangeChanged) {
    grid->SetColWidth(2, 2000);
    // The bars come, then settle after the first change that follows.
    for (const int rows : {59, 60}) {
        grid->SetRowCount(rows);
        QApplication::processEvents();
    }
    QScrollBar& horizontal = *grid->horizontalScrollBar();
    QScrollBar& vertical = *grid->verticalScrollBar();
    ASSERT_TRUE(horizontal.isVisible());
    ASSERT_TRUE(vertical.isVisible());
    RepaintLog horizontalLog(horizontal);
    RepaintLog verticalLog(vertical);
    for (const int rows : {61, 60}) {
        horizontalLog.Clear();
        verticalLog.Clear();
        grid->SetRowCount(rows);
        EXPECT_TRUE(horizontalLog.Painted().isEmpty()) << rows;
        EXPECT_FALSE(verticalLog.Painted().isEmpty()) << rows;
    }
    grid->SetRowCount(8);
    QApplication::processEvents();
    EXPECT_FALSE(vertical.isVisible());
    EXPECT_TRUE(horizontal.isVisible());
    grid->SetRowCount(60);
    QApplication::processEvents();
    EXPECT_TRUE(vertical.isVisible());
}

TEST_F(StringGridTest, FixedCellsArePaintedSilverAndCannotBeSelected) {
    const std::vector<std::pair<int, int>> fixed = {{0, 0}, {3, 0}, {0, 5}};
    for (const auto& [col, row] : fixed) {
        grid->SetCell(col, row, QString());
    }
    grid->SetCell(2, 2, QString());
    const QImage shown = grid->grab().toImage();
    const auto middle = [&](int col, int row) { return shown.pixelColor(grid->CellRect(col, row).center()); };
    for (const auto& [col, row] : fixed) {
        EXPECT_EQ(middle(col, row), QColor(0xC0, 0xC0, 0xC0)) << col << "," << row;
        grid->SetCurrentCell(col, row);
        EXPECT_EQ(grid->Col(), 1) << col << "," << row;
        EXPECT_EQ(grid->Row(), 1) << col << "," << row;
    }
    EXPECT_EQ(middle(2, 2), grid->palette().color(QPalette::Base));
    grid->SetCurrentCell(2, 2);
    EXPECT_EQ(grid->Col(), 2);
}

TEST_F(StringGridTest, SizesAndLook) {
    grid->SetColWidth(1, 280);
    grid->SetColWidth(9, 50);
    EXPECT_EQ(grid->ColWidth(1), 280);
    EXPECT_EQ(grid->ColWidth(9), 0);
    // Several widths at once: those past the last column go, a negative one is none, the cells follow.
    const int cols = grid->ColCount();
    grid->SetColWidths(cols - 2, {30, -5, 70});
    EXPECT_EQ(grid->ColWidth(cols - 2), 30);
    EXPECT_EQ(grid->ColWidth(cols - 1), 0);
    EXPECT_EQ(grid->ColWidth(cols), 0);
    EXPECT_EQ(grid->CellRect(cols - 2, 1).width(), 30);
    EXPECT_EQ(grid->CellRect(cols - 1, 1).left(), grid->CellRect(cols - 2, 1).right() + 1);
    EXPECT_EQ(grid->CellRect(1, 1).height(), 15);
    grid->SetRowCount(30);
    EXPECT_EQ(grid->CellRect(1, 29).height(), 15);
    grid->SetDefaultRowHeight(20);
    EXPECT_EQ(grid->CellRect(1, 29).height(), 20);
    EXPECT_EQ(grid->CellRect(1, 2).top() - grid->CellRect(1, 1).top(), 20);
    EXPECT_EQ(grid->CellRect(1, 0).height(), 20);
    // Far more cells than fit, yet no scroll bar shows once they are turned off.
    grid->SetColCount(20);
    QApplication::processEvents();
    ASSERT_TRUE(grid->horizontalScrollBar()->isVisible());
    ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
    grid->SetScrollBarsVisible(false);
    QApplication::processEvents();
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
}

// The fixed row and column are cells of the grid that stay in view while the others scroll.
TEST_F(StringGridTest, FixedCellsStayInViewWhileTheOthersScroll) {
    grid->SetRowCount(200);
    grid->SetColCount(20);
    for (int c = 0; c < 20; ++c) {
        grid->SetCell(c, 0, QString("head %1").arg(c));
    }
    grid->SetCell(0, 150, "150");
    QApplication::processEvents();
    const QRect header = grid->CellRect(3, 0);
    const QRect firstRow = grid->CellRect(3, 1);
    EXPECT_EQ(header.bottom() + 1, firstRow.top());
    const QImage before = grid->grab(grid->CellRect(0, 0)).toImage();

    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(grid->Row(), 199);
    EXPECT_EQ(grid->CellRect(3, 0).top(), header.top());
    EXPECT_EQ(grid->CellRect(0, 199).top(), grid->CellRect(1, 199).top());
    EXPECT_LT(grid->CellRect(0, 150).top(), grid->CellRect(0, 199).top());
    EXPECT_EQ(grid->grab(grid->CellRect(0, 0)).toImage(), before);

    grid->SetCell(0, 0, U("№"));
    QApplication::processEvents();
    EXPECT_NE(grid->grab(grid->CellRect(0, 0)).toImage(), before);
}

// Report windows hold tens of thousands of rows from a cell source: only the rows that show are asked for.
TEST_F(StringGridTest, ACellSourceIsAskedOnlyForTheRowsThatShow) {
    int lowest = -1;
    int highest = -1;
    // Rows of cells that are not fixed asked for; the fixed row always shows.
    grid->SetCellSource([&](int, int row) -> std::optional<QString> {
        if (row > 0) {
            lowest = lowest < 0 ? row : std::min(lowest, row);
            highest = std::max(highest, row);
        }
        return QString::number(row);
    });
    grid->SetRowCount(45000);
    grid->RewriteFromSource();
    grid->grab();
    const int shown = grid->viewport()->height() / 15 + 1;
    EXPECT_EQ(lowest, 1);
    EXPECT_LE(highest, shown + 1);
    EXPECT_EQ(grid->Cell(3, 44999), "44999");

    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    lowest = highest = -1;
    grid->grab();
    EXPECT_GE(lowest, 44999 - shown - 1);
    EXPECT_EQ(highest, 44999);
    // The fixed row shows the source's text too.
    EXPECT_EQ(grid->Cell(2, 0), "0");
}

// Beyond the last row and column the grid shows its empty background, fixed rows and columns included; the
// current cell stays highlighted when the focus is elsewhere.
TEST_F(StringGridTest, EmptyBackgroundBeyondTheCellsAndTheCurrentCellWithoutFocus) {
    grid->SetColCount(3);
    grid->SetRowCount(3);
    auto* other = new QLineEdit(&window);
    window.layout()->addWidget(other);
    other->show();
    other->setFocus();
    QApplication::processEvents();
    const QImage shown = grid->grab().toImage();
    const QColor base = grid->palette().color(QPalette::Base);
    const QRect last = grid->CellRect(2, 2);
    const QRect area = grid->viewport()->geometry();
    ASSERT_LT(last.right() + 10, area.right());
    ASSERT_LT(last.bottom() + 10, area.bottom());
    const QPoint beyond[] = {{last.right() + 5, grid->CellRect(2, 0).center().y()},
                             {grid->CellRect(0, 2).center().x(), last.bottom() + 5},
                             {last.right() + 5, last.center().y()},
                             {last.center().x(), last.bottom() + 5}};
    for (const QPoint& point : beyond) {
        EXPECT_EQ(shown.pixelColor(point), base) << point.x() << "," << point.y();
    }
    EXPECT_EQ(HighlightedCells(*grid), (std::vector<QPoint>{{1, 1}}));
}

// A grid fitted to its texts never cuts a text that shows: the widths set are the least, a column takes the widest
// text of its header and of the rows in view, rows scrolled into view widen it and never narrow it, and a new text
// of the widest cell narrows it again. Rows out of view cost nothing, however many the source covers.
TEST_F(StringGridTest, FittedColumnsTakeTheWidestTextThatShows) {
    const QString wide(40, 'W');
    const auto needs = [&](const QString& text) { return QFontMetrics(grid->font()).horizontalAdvance(text) + 4; };
    grid->SetColWidths(0, {30, 19, 19, 19, 19, 19, 19});
    grid->SetRowCount(200);
    grid->SetFitToTexts(true);
    grid->SetCell(2, 0, "head");
    EXPECT_GE(grid->ColWidth(2), needs("head"));
    EXPECT_EQ(grid->ColWidth(3), 19);

    grid->SetCell(3, 150, wide);
    EXPECT_EQ(grid->ColWidth(3), 19) << "row 150 does not show";
    int asked = 0;
    grid->SetCellSource([&](int col, int row) -> std::optional<QString> {
        ++asked;
        return col == 4 && row == 2 ? std::optional<QString>("12345") : std::nullopt;
    });
    grid->RewriteFromSource();
    EXPECT_GE(grid->ColWidth(4), needs("12345"));
    EXPECT_LT(asked, 7 * 30) << "only the rows in view are measured";
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());

    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    grid->SetCurrentCell(3, 150);
    QApplication::processEvents();
    EXPECT_GE(grid->ColWidth(3), needs(wide));
    EXPECT_TRUE(grid->horizontalScrollBar()->isVisible()) << "the columns no longer fit";
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_GE(grid->ColWidth(3), needs(wide)) << "scrolling back does not narrow";

    grid->SetCell(4, 2, "1");
    EXPECT_EQ(grid->ColWidth(4), 19);
    grid->SetCell(3, 150, "1");
    grid->SetCurrentCell(3, 150);
    grid->RewriteFromSource();
    EXPECT_EQ(grid->ColWidth(3), 19);
    QApplication::processEvents();
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
}

// A refresh rewrites the cells and their numbers; the scroll bars and the frame around them show as they did.
TEST_F(StringGridTest, ARewriteRepaintsTheCellsAndNotTheScrollBars) {
    grid->SetRowCount(200);
    grid->SetColCount(30);
    QApplication::processEvents();
    ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
    ASSERT_TRUE(grid->horizontalScrollBar()->isVisible());
    RepaintLog cells(*grid->viewport());
    RepaintLog vertical(*grid->verticalScrollBar());
    RepaintLog horizontal(*grid->horizontalScrollBar());
    cells.Clear();
    vertical.Clear();
    horizontal.Clear();
    grid->RewriteFromSource();
    EXPECT_EQ(cells.Painted(), QRegion(grid->viewport()->rect()));
    EXPECT_TRUE(vertical.Painted().isEmpty());
    EXPECT_TRUE(horizontal.Painted().isEmpty());
}

} // namespace
