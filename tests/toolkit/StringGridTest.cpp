/*
 * These tests drive StringGrid with real keys, clicks, wheel turns and code calls, then check its
 * current cell, texts, events, geometry and pixels. Most use a fixture that shows a 7 by 10 grid
 * in a window; another opens it for editing, and a third links two grids whose events refresh each
 * other. EventLog notes the events with the cell current at that moment, RepaintLog collects the
 * repainted regions, and HighlightedCells reads the selection from a picture. Since repaints are
 * queued, events must be processed before regions are read.
 */
#include "toolkit/StringGrid.h"

#include "support/TestCases.h"
#include "support/UiDriver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A grid configured like the main window's: fixed header row and column, rows 15 high.
void Configure(StringGrid& grid, int cols, int rows) {
    // The counts come before the fixed counts, because a fixed count cannot reach the total:
    // asking for five fixed rows in a one-row grid leaves none.
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetDefaultRowHeight(15);
    grid.SetFixedColor(QColor(0xC0, 0xC0, 0xC0));
}

using uitest::ClickCell;

// The cells that are not fixed and show highlighted, by the colour at their centre.
std::vector<QPoint> HighlightedCells(StringGrid& grid) {
    // The picture covers the whole grid, and CellRect() gives the grid's coordinates too, so cell
    // centres can be looked up in it without a shift.
    const QImage shown = grid.grab().toImage();
    const QColor highlight = grid.palette().color(QPalette::Active, QPalette::Highlight);
    const QRect area = grid.viewport()->geometry();
    std::vector<QPoint> cells;
    for (int col = grid.FixedCols(); col < grid.ColCount(); ++col) {
        for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
            const QPoint centre = grid.CellRect(col, row).center();
            // Cells scrolled out of view are skipped, which also keeps the pixel lookup inside the
            // picture. A highlighted cell that is out of view is therefore not reported.
            if (area.contains(centre) && shown.pixelColor(centre) == highlight) {
                cells.emplace_back(col, row);
            }
        }
    }
    return cells;
}

// What a widget was asked to repaint since the last Clear().
class RepaintLog : public QObject {
public:
    // The log holds a reference and unhooks itself in its destructor, so the widget must outlive
    // it.
    explicit RepaintLog(QWidget& widget) : widget_(widget) { widget.installEventFilter(this); }
    ~RepaintLog() override { widget_.removeEventFilter(this); }

    QRegion Painted() {
        // update() only queues a repaint. Without running the event loop here the region would
        // still miss what the last call asked for.
        QApplication::processEvents();
        return painted_;
    }
    void Clear() {
        // Repaints still waiting belong to earlier steps. They are delivered first, so that they
        // are dropped here and not counted against the next step.
        QApplication::processEvents();
        painted_ = QRegion();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The region is only noted; returning false lets the event go on, so the widget still
        // paints as usual.
        if (watched == &widget_ && event->type() == QEvent::Paint) {
            painted_ += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    QWidget& widget_;
    QRegion painted_;
};

// Records the grid's events with what the grid showed when each was raised.
class EventLog {
public:
    // Takes over both handlers of the grid and leaves them set with a pointer to this log, so the
    // grid must raise no event once the log is gone. Some tests then put their own select-cell
    // handler in place and push into entries themselves.
    explicit EventLog(StringGrid& grid) : grid_(grid) {
        grid.onSelectCell = [this](int col, int row, bool& canSelect) {
            entries.push_back(Describe("select", col, row));
            canSelect = allow;
        };
        grid.onClick = [this] { entries.push_back(Describe("click", grid_.Col(), grid_.Row())); };
    }

    std::vector<std::string> entries;
    // The answer given to each select-cell event; false refuses the move.
    bool allow = true;

private:
    // Gives the event's cell and then the cell current at that moment: "select 2,3 at 1,1" means
    // 2,3 was asked for while 1,1 was still current.
    std::string Describe(const char* what, int col, int row) const {
        return std::string(what) + " " + std::to_string(col) + "," + std::to_string(row) + " at " +
               std::to_string(grid_.Col()) + "," + std::to_string(grid_.Row());
    }

    StringGrid& grid_;
};

// Shows a grid with columns 0 to 6 and rows 0 to 9, of which column 0 and row 0 are fixed. The
// current cell is 1,1 when a test body starts.
class StringGridTest : public testing::Test {
protected:
    void SetUp() override {
        window.resize(500, 300);
        auto* layout = new QVBoxLayout(&window);
        grid = new StringGrid(&window);
        layout->addWidget(grid);
        Configure(*grid, 7, 10);
        window.show();
        // Keys go by focus, and QApplication::focusWidget() is null without an active window, so
        // the window is activated before the grid gets the focus.
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        // Positions and pixels are only of use once the window is laid out and on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    // Owned by the window as its child, so the fixture does not delete it.
    StringGrid* grid = nullptr;
};

using Entries = std::vector<std::string>;

TEST_F(StringGridTest, NewGridHasTheFirstDataCellCurrent) {
    StringGrid fresh;
    EXPECT_EQ(fresh.Col(), 1);
    EXPECT_EQ(fresh.Row(), 1);
    EXPECT_EQ(fresh.FixedCols(), 1);
    EXPECT_EQ(fresh.FixedRows(), 1);

    // The log is attached before the counts change, so it would catch a select or click raised by
    // mere setup. Cell 1,1 stays inside the 32 by 2 grid, and nothing needs to move.
    EventLog log(fresh);
    Configure(fresh, 32, 2);
    EXPECT_EQ(fresh.Col(), 1);
    EXPECT_EQ(fresh.Row(), 1);
    EXPECT_TRUE(log.entries.empty());
}

// One way to move the current cell, run from 1,1 in the 7 by 10 grid. An empty list of events
// means the action must not count as a move, and col and row then name the old cell.
struct MoveCase {
    const char* name;
    std::function<void(StringGrid&)> action;
    Entries expected;
    int col;
    int row;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class StringGridMoveTest : public StringGridTest, public testing::WithParamInterface<MoveCase> {};

// Every route raises select-cell with the target while the old cell is still current, then
// click once the cell has moved.
TEST_P(StringGridMoveTest, SelectCellBeforeTheMoveAndClickAfter) {
    const MoveCase& c = GetParam();
    EventLog log(*grid);
    c.action(*grid);
    EXPECT_EQ(log.entries, c.expected);
    EXPECT_EQ(grid->Col(), c.col);
    EXPECT_EQ(grid->Row(), c.row);
    // Exactly one highlighted cell is expected, so a highlight left behind on the old cell fails
    // as well.
    EXPECT_EQ(HighlightedCells(*grid), (std::vector<QPoint>{{c.col, c.row}}));
}

// A click on the current cell still raises both events, while setting the current row again by
// code raises none. The ends follow from the counts: End goes to column 7 - 1 = 6 and Ctrl+End to
// 6,9. All ten rows take only 150 pixels, so Page Down runs out of rows and stops at 9.
INSTANTIATE_TEST_SUITE_P(
    Routes, StringGridMoveTest,
    testing::Values(
        MoveCase{
            "MouseClick", [](StringGrid& g) { ClickCell(g, 2, 3); }, {"select 2,3 at 1,1", "click 2,3 at 2,3"}, 2, 3},
        MoveCase{"ClickOnCurrentCell",
                 [](StringGrid& g) { ClickCell(g, 1, 1); },
                 {"select 1,1 at 1,1", "click 1,1 at 1,1"},
                 1,
                 1},
        MoveCase{"KeyDown",
                 [](StringGrid& g) { QTest::keyClick(&g, Qt::Key_Down); },
                 {"select 1,2 at 1,1", "click 1,2 at 1,2"},
                 1,
                 2},
        MoveCase{"KeyRight",
                 [](StringGrid& g) { QTest::keyClick(&g, Qt::Key_Right); },
                 {"select 2,1 at 1,1", "click 2,1 at 2,1"},
                 2,
                 1},
        MoveCase{"KeyEnd",
                 [](StringGrid& g) { QTest::keyClick(&g, Qt::Key_End); },
                 {"select 6,1 at 1,1", "click 6,1 at 6,1"},
                 6,
                 1},
        MoveCase{"CtrlEnd",
                 [](StringGrid& g) { QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier); },
                 {"select 6,9 at 1,1", "click 6,9 at 6,9"},
                 6,
                 9},
        MoveCase{"PageDownStopsAtLastRow",
                 [](StringGrid& g) { QTest::keyClick(&g, Qt::Key_PageDown); },
                 {"select 1,9 at 1,1", "click 1,9 at 1,9"},
                 1,
                 9},
        MoveCase{"DragWithTheLeftButton",
                 [](StringGrid& g) {
                     // CellRect() counts from the grid's corner, but the mouse events go to the
                     // viewport, so the viewport's offset is taken off.
                     const QPoint from = g.CellRect(2, 3).center() - g.viewport()->pos();
                     const QPoint to = g.CellRect(4, 5).center() - g.viewport()->pos();
                     QTest::mousePress(g.viewport(), Qt::LeftButton, {}, from);
                     // Moving with the button held is a second full move with its own select and
                     // click. The release adds no event.
                     QTest::mouseMove(g.viewport(), to);
                     QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, to);
                 },
                 {"select 2,3 at 1,1", "click 2,3 at 2,3", "select 4,5 at 2,3", "click 4,5 at 4,5"},
                 4,
                 5},
        MoveCase{"SetRow", [](StringGrid& g) { g.SetRow(4); }, {"select 1,4 at 1,1", "click 1,4 at 1,4"}, 1, 4},
        MoveCase{"SetCol", [](StringGrid& g) { g.SetCol(5); }, {"select 5,1 at 1,1", "click 5,1 at 5,1"}, 5, 1},
        MoveCase{"SetCurrentCell",
                 [](StringGrid& g) { g.SetCurrentCell(3, 7); },
                 {"select 3,7 at 1,1", "click 3,7 at 3,7"},
                 3,
                 7},
        MoveCase{"KeyUpThenHome",
                 [](StringGrid& g) {
                     // The log is already attached, so this first move from code appears in the
                     // expected events too.
                     g.SetCurrentCell(4, 5);
                     QTest::keyClick(&g, Qt::Key_Up);
                     QTest::keyClick(&g, Qt::Key_Home);
                 },
                 {"select 4,5 at 1,1", "click 4,5 at 4,5", "select 4,4 at 4,5", "click 4,4 at 4,4", "select 1,4 at 4,4",
                  "click 1,4 at 1,4"},
                 1,
                 4},
        // Nothing moves: the fixed row and column are never current, and a code move to the
        // current cell or outside the grid is no move.
        MoveCase{"KeyUpIntoFixedRow", [](StringGrid& g) { QTest::keyClick(&g, Qt::Key_Up); }, {}, 1, 1},
        MoveCase{"KeyLeftIntoFixedColumn", [](StringGrid& g) { QTest::keyClick(&g, Qt::Key_Left); }, {}, 1, 1},
        MoveCase{"CtrlHomeAtTopLeft",
                 [](StringGrid& g) { QTest::keyClick(&g, Qt::Key_Home, Qt::ControlModifier); },
                 {},
                 1,
                 1},
        MoveCase{"ClickFixedCorner", [](StringGrid& g) { ClickCell(g, 0, 0); }, {}, 1, 1},
        MoveCase{"ClickFixedRow", [](StringGrid& g) { ClickCell(g, 3, 0); }, {}, 1, 1},
        MoveCase{"ClickFixedColumn", [](StringGrid& g) { ClickCell(g, 0, 4); }, {}, 1, 1},
        MoveCase{"RightClick", [](StringGrid& g) { ClickCell(g, 3, 4, Qt::RightButton); }, {}, 1, 1},
        MoveCase{"SetRowToFixedRow", [](StringGrid& g) { g.SetRow(0); }, {}, 1, 1},
        MoveCase{"SetRowToCurrentRow", [](StringGrid& g) { g.SetRow(1); }, {}, 1, 1},
        MoveCase{"SetRowOutsideGrid", [](StringGrid& g) { g.SetRow(10); }, {}, 1, 1},
        MoveCase{"SetCurrentCellNegative", [](StringGrid& g) { g.SetCurrentCell(-1, 3); }, {}, 1, 1},
        MoveCase{"TabLeavesTheGrid", [](StringGrid& g) { QTest::keyClick(&g, Qt::Key_Tab); }, {}, 1, 1}),
    CaseName());

TEST_F(StringGridTest, ClearingCanSelectKeepsTheCurrentCell) {
    // Done before the log is attached, so the log holds only the refused moves.
    grid->SetCurrentCell(2, 2);
    EventLog log(*grid);
    log.allow = false;
    ClickCell(*grid, 4, 5);
    QTest::keyClick(grid, Qt::Key_Down);
    grid->SetRow(7);
    // All three entries say "at 2,2" and no click follows: each refused move leaves the cell where
    // it was, and the next one starts from there again.
    EXPECT_EQ(log.entries, (Entries{"select 4,5 at 2,2", "select 2,3 at 2,2", "select 2,7 at 2,2"}));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(HighlightedCells(*grid), (std::vector<QPoint>{{2, 2}}));
}

TEST_F(StringGridTest, SettingThePresentRowCountDoesNothing) {
    grid->SetRow(9);
    grid->SetCell(2, 9, "x");
    EventLog log(*grid);
    RepaintLog cells(*grid->viewport());
    // The fixed cells lie outside the viewport and are painted by the grid itself, so a second log
    // is needed to see them.
    RepaintLog fixed(*grid);
    cells.Clear();
    fixed.Clear();
    // The fixture already gave the grid ten rows, so this must neither repaint, move the current
    // cell from the last row nor touch a text.
    grid->SetRowCount(10);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(cells.Painted().isEmpty());
    EXPECT_TRUE(fixed.Painted().isEmpty());
    EXPECT_EQ(grid->Row(), 9);
    EXPECT_EQ(grid->Cell(2, 9), "x");
}

TEST_F(StringGridTest, RaisingOrLoweringAboveTheCurrentRowRaisesNoEvent) {
    grid->SetRow(3);
    EventLog log(*grid);
    grid->SetRowCount(40);
    // Row 3 is the last of four rows, the tightest count that still holds the current cell.
    grid->SetRowCount(4);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->RowCount(), 4);
}

TEST_F(StringGridTest, LoweringBelowTheCurrentRowMovesToTheNewLastRowWithoutClick) {
    grid->SetCurrentCell(3, 8);
    EventLog log(*grid);
    int rowCountSeen = 0;
    // Replaces the log's handler in order to look at the row count during the event. It must
    // already be the new one, 4, since a handler may read the grid to refresh other controls.
    grid->onSelectCell = [&](int col, int row, bool&) {
        log.entries.push_back("select " + std::to_string(col) + "," + std::to_string(row));
        rowCountSeen = grid->RowCount();
    };
    grid->SetRowCount(4);
    // Row 8 is gone, so the current cell moves up to 4 - 1 = 3 in the same column. Only
    // select-cell is raised: a click entry would show up here, because the log's click handler is
    // still set.
    EXPECT_EQ(log.entries, Entries{"select 3,3"});
    EXPECT_EQ(rowCountSeen, 4);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(HighlightedCells(*grid), (std::vector<QPoint>{{3, 3}}));
}

TEST_F(StringGridTest, ShrinkMoveCannotBeRefused) {
    grid->SetRow(8);
    EventLog log(*grid);
    log.allow = false;
    grid->SetRowCount(2);
    // Unlike an ordinary move, this one is already made when the event comes: the entry says "at
    // 1,1" and not "at 1,8". The handler's refusal has no effect, because the old row no longer
    // exists.
    EXPECT_EQ(log.entries, Entries{"select 1,1 at 1,1"});
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(HighlightedCells(*grid), (std::vector<QPoint>{{1, 1}}));
}

TEST_F(StringGridTest, LoweringTheColumnCountBelowTheCurrentColumn) {
    grid->SetCurrentCell(6, 2);
    EventLog log(*grid);
    grid->SetColCount(3);
    // Columns follow the same rule as rows: three columns leave column 2 as the last, and the
    // event comes after the move.
    EXPECT_EQ(log.entries, Entries{"select 2,2 at 2,2"});
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(HighlightedCells(*grid), (std::vector<QPoint>{{2, 2}}));
}

TEST_F(StringGridTest, NestedLoweringFromSelectCellEndsOnTheInnerCount) {
    grid->SetRow(8);
    EventLog log(*grid);
    int depth = 0;
    grid->onSelectCell = [&](int col, int row, bool&) {
        log.entries.push_back("select " + std::to_string(col) + "," + std::to_string(row));
        // Only the first event lowers the count again. The inner call raises the event a second
        // time, and the depth keeps that one from going further.
        if (++depth == 1) {
            grid->SetRowCount(3);
            grid->SetCell(1, 2, "inner");
        }
    };
    grid->SetRowCount(6);
    // The outer call cuts to six rows and moves to row 5; its handler then cuts to three, which
    // moves to row 2. When the outer call goes on it must not bring back its own count of six or
    // row 5, nor lose the text written inside.
    EXPECT_EQ(log.entries, (Entries{"select 1,5", "select 1,2"}));
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Cell(1, 2), "inner");
    EXPECT_EQ(HighlightedCells(*grid), (std::vector<QPoint>{{1, 2}}));
}

TEST_F(StringGridTest, SelectCellHandlerThatShrinksUnderTheTargetCancelsTheMove) {
    EventLog log(*grid);
    // The current row 1 survives the cut to three rows, so this call raises no select-cell of its
    // own and does not recurse. The target row 8 is gone when the handler returns.
    grid->onSelectCell = [&](int, int, bool&) { grid->SetRowCount(3); };
    grid->SetRow(8);
    // The handler above logs nothing, so an empty log means that no click was raised for the
    // dropped move.
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->RowCount(), 3);
}

// Two grids kept in step the way the main window's refresh does it: the list grid's events
// and the lines grid's select-cell event all re-render the lines of the current position.
class NestedRefreshTest : public testing::Test {
protected:
    void SetUp() override {
        // Both grids are set up before the handlers are attached, so no refresh runs on a
        // half-configured grid. The list has rows 1 to 3, one for each entry in positions.
        Configure(list, 2, 4);
        Configure(lines, 3, 2);
        list.onSelectCell = [this](int, int, bool&) { Refresh(); };
        list.onClick = [this] { Refresh(); };
        lines.onSelectCell = [this](int, int, bool&) { Refresh(); };
        lines.onClick = [this] { Refresh(); };
        Refresh();
    }

    // Writes the lines of the list's current row into the lines grid. It may be entered again from
    // its own SetRowCount() call, so each step has to give the same result when run twice.
    void Refresh() {
        ++calls;
        maxDepth = std::max(maxDepth, ++depth);
        // Row 0 is the fixed header, so list row 1 stands for positions[0]. The index is valid
        // only while the list's current row is a data row.
        const std::vector<QString>& mine = positions[list.Row() - 1];
        const int count = static_cast<int>(mine.size());
        // An empty position still gets a header and one blank row, because a single row would make
        // the grid give up its fixed row. If the count cuts off the current line, select-cell
        // fires here and runs a nested refresh. That one finds the count already set, so it raises
        // nothing further.
        lines.SetRowCount(count == 0 ? 2 : count + 1);
        // With no lines the loop below writes nothing, so the cell of the blank row is emptied
        // here or it would keep the previous position's text.
        lines.SetCell(1, 1, QString());
        for (int j = 0; j < count; ++j) {
            lines.SetCell(0, j + 1, QString::number(j + 1));
            lines.SetCell(1, j + 1, mine[j]);
        }
        // Read after the row count is set, since by then the current line is inside the new range.
        // Before that, row 5 with only two lines would index past the end.
        noteShown = count == 0 ? QString() : mine[lines.Row() - 1];
        --depth;
    }

    std::vector<std::vector<QString>> positions = {{"a1", "a2", "a3", "a4", "a5", "a6"}, {"b1", "b2"}, {}};
    StringGrid list;
    StringGrid lines;
    QString noteShown;
    int calls = 0;
    int depth = 0;
    int maxDepth = 0;
};

TEST_F(NestedRefreshTest, ShrinkingTheLinesGridInsideARefreshEndsAsOneRefresh) {
    lines.SetRow(5);
    ASSERT_EQ(noteShown, "a5");
    // The select event refreshes while row 1 is still current; the click then refreshes for row 2.
    // That cuts the lines grid from seven rows to three, and its current row goes from 5 to 2,
    // which sets off the nested refresh.
    list.SetRow(2);
    EXPECT_GE(maxDepth, 2) << "the lines grid's select-cell should have re-entered the refresh";
    EXPECT_EQ(lines.RowCount(), 3);
    EXPECT_EQ(lines.Row(), 2);
    EXPECT_EQ(lines.Cell(1, 1), "b1");
    EXPECT_EQ(lines.Cell(1, 2), "b2");
    EXPECT_EQ(noteShown, "b2");

    // The third position has no lines: two rows remain, the current line moves from 2 to 1, and
    // the note becomes empty.
    list.SetRow(3);
    EXPECT_EQ(lines.RowCount(), 2);
    EXPECT_EQ(lines.Row(), 1);
    EXPECT_EQ(lines.Cell(1, 1), "");
    // Row 1's number stays as last written.
    EXPECT_EQ(lines.Cell(0, 1), "1");
    EXPECT_EQ(noteShown, "");
}

// Rows or columns cut off and then grown back come back empty; the cells that stayed keep their text.
TEST_F(StringGridTest, CellsCutOffComeBackEmptyAndTheRestKeepTheirText) {
    struct CutCase {
        const char* what;
        std::function<void(StringGrid&, int)> setCount;
        int fullCount;
        int cutCount;
        QPoint gone;
        QPoint kept;
    };
    // Five rows leave 0 to 4, so row 8 goes and row 3 stays. Three columns leave 0 to 2, so column
    // 5 goes and column 1 stays.
    const CutCase cases[] = {
        {"rows", [](StringGrid& g, int n) { g.SetRowCount(n); }, 10, 5, {2, 8}, {2, 3}},
        {"columns", [](StringGrid& g, int n) { g.SetColCount(n); }, 7, 3, {5, 2}, {1, 2}},
    };
    for (const CutCase& c : cases) {
        grid->SetCell(c.gone.x(), c.gone.y(), "gone");
        grid->SetCell(c.kept.x(), c.kept.y(), "kept");
        c.setCount(*grid, c.cutCount);
        // Read while the cell is outside the grid. The same check after growing back shows that
        // its text was really dropped and not just hidden.
        EXPECT_EQ(grid->Cell(c.gone.x(), c.gone.y()), "") << c.what;
        c.setCount(*grid, c.fullCount);
        EXPECT_EQ(grid->Cell(c.gone.x(), c.gone.y()), "") << c.what;
        EXPECT_EQ(grid->Cell(c.kept.x(), c.kept.y()), "kept") << c.what;
    }
}

TEST_F(StringGridTest, CellsOutsideTheGridReadEmptyAndIgnoreWrites) {
    // With seven columns and ten rows, column 7 and row 10 are the first ones past the end.
    grid->SetCell(7, 1, "x");
    grid->SetCell(1, 10, "x");
    grid->SetCell(-1, -1, "x");
    EXPECT_EQ(grid->Cell(7, 1), "");
    EXPECT_EQ(grid->Cell(1, 10), "");
    EXPECT_EQ(grid->Cell(-1, 0), "");
}

// A full list is written cell by cell at every refresh: only the cells that show and change may cost a repaint.
TEST_F(StringGridTest, GrowingToAFullListRepaintsOnlyTheCellsThatShowAndChange) {
    grid->SetRowCount(2);
    RepaintLog log(*grid->viewport());
    grid->SetRowCount(1501);
    // Growing the grid may repaint, so that is cleared away first. From here on only the cell
    // writes are counted.
    log.Clear();
    // The window is 300 pixels high and rows are 15, so at most 20 rows can show and row 100 is
    // well out of view.
    for (int r = 100; r <= 1500; ++r) {
        grid->SetCell(1, r, QString::number(r));
    }
    EXPECT_TRUE(log.Painted().isEmpty()) << "rows 100 and on are far below the view";
    EXPECT_EQ(grid->Cell(1, 700), "700");

    grid->SetCell(1, 3, "3");
    // Paint regions are in the viewport's coordinates, while CellRect() is in the grid's.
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
        // Going to the last row first scrolls the grid to its end. The second call then picks the
        // current row the case asks for.
        grid->SetCurrentCell(1, c.scrolledToTheEnd ? c.from - 1 : 1);
        grid->SetCurrentCell(1, c.current);
        RepaintLog cells(*grid->viewport());
        RepaintLog frame(*grid);
        // Filling the grid and moving the cell caused repaints of their own, which must not count
        // as part of the row change.
        cells.Clear();
        frame.Clear();
        // The first row that comes or goes is the smaller count: from 12 to 6 rows, rows 6 to 11
        // go and rows 0 to 5 must stay untouched.
        const int first = std::min(c.from, c.to);
        // What rows above the first one that changed show, in the viewport's and the grid's coordinates.
        const QRect area = grid->viewport()->geometry();
        // Held to the viewport's bottom edge, so that a first changed row far below the view makes
        // the whole visible area count as kept.
        const int keptBottom = std::min(grid->CellRect(1, first).top(), area.bottom() + 1);
        const QRect keptCells(0, 0, area.width(), keptBottom - area.top());
        // The numbers in the fixed column are left of the viewport, so this region is matched
        // against the grid's own repaints and stays in the grid's coordinates.
        const QRect keptNumbers(0, 0, area.left(), keptBottom);

        grid->SetRowCount(c.to);
        // Both regions are read before the pictures are taken. This also processes the queued
        // repaints, so the screen shows the finished result.
        const QRegion cellsPainted = cells.Painted();
        const QRegion framePainted = frame.Painted();
        // Taken from the screen, this shows what the partial repaints left there, while
        // window.grab() below draws everything anew. Stale pixels make the two differ. Both are
        // brought to one format, so that only the colours are compared.
        const QImage shown =
            window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, window.grab().toImage().convertToFormat(QImage::Format_RGB32)) << c.what;
        if (c.keepsTheRowsAbove) {
            EXPECT_TRUE(cellsPainted.intersected(keptCells).isEmpty()) << c.what;
            EXPECT_TRUE(framePainted.intersected(keptNumbers).isEmpty()) << c.what;
        }
        // In these cases the row that comes or goes is out of view, so nothing at all may be
        // repainted in the viewport.
        if (c.from > 20 && c.keepsTheRowsAbove) {
            EXPECT_TRUE(cellsPainted.isEmpty()) << c.what;
        }
    }
}

TEST_F(StringGridTest, FixedCellsArePaintedSilverAndCannotBeSelected) {
    const std::vector<std::pair<int, int>> fixed = {{0, 0}, {3, 0}, {0, 5}};
    for (const auto& [col, row] : fixed) {
        // The cells are left empty so that no letter covers the centre, where the colour is
        // sampled.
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
    // An ordinary cell is accepted by the same call, so the moves above were refused because those
    // cells are fixed.
    EXPECT_EQ(grid->Col(), 2);
}

TEST_F(StringGridTest, SizesAndLook) {
    grid->SetColWidth(1, 280);
    // There are seven columns, so column 9 does not exist: the width is dropped and reads back as
    // 0.
    grid->SetColWidth(9, 50);
    EXPECT_EQ(grid->ColWidth(1), 280);
    EXPECT_EQ(grid->ColWidth(9), 0);
    // Several widths at once: those past the last column go, a negative one is none, the cells follow.
    const int cols = grid->ColCount();
    // Starts at column 5: it becomes 30 wide, column 6 gets 0 for the -5, and the 70 would belong
    // to column 7, which does not exist.
    grid->SetColWidths(cols - 2, {30, -5, 70});
    EXPECT_EQ(grid->ColWidth(cols - 2), 30);
    EXPECT_EQ(grid->ColWidth(cols - 1), 0);
    EXPECT_EQ(grid->ColWidth(cols), 0);
    EXPECT_EQ(grid->CellRect(cols - 2, 1).width(), 30);
    // QRect::right() is the last pixel inside the rectangle, so the neighbour starts one further
    // on.
    EXPECT_EQ(grid->CellRect(cols - 1, 1).left(), grid->CellRect(cols - 2, 1).right() + 1);
    EXPECT_EQ(grid->CellRect(1, 1).height(), 15);
    grid->SetRowCount(30);
    EXPECT_EQ(grid->CellRect(1, 29).height(), 15);
    // Applies to rows that already exist, the fixed row included, and not just to rows added
    // later.
    grid->SetDefaultRowHeight(20);
    EXPECT_EQ(grid->CellRect(1, 29).height(), 20);
    EXPECT_EQ(grid->CellRect(1, 2).top() - grid->CellRect(1, 1).top(), 20);
    EXPECT_EQ(grid->CellRect(1, 0).height(), 20);
    // Far more cells than fit, yet no scroll bar shows once they are turned off.
    grid->SetColCount(20);
    QApplication::processEvents();
    // Both bars must show first, or their absence after the call below would prove nothing.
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
    // A picture of the fixed corner, compared after scrolling to show that it neither moves nor
    // gets drawn over.
    const QImage before = grid->grab(grid->CellRect(0, 0)).toImage();

    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(grid->Row(), 199);
    EXPECT_EQ(grid->CellRect(3, 0).top(), header.top());
    // A fixed column cell scrolls up and down with its row, just as the header stays at the top
    // while the rows move.
    EXPECT_EQ(grid->CellRect(0, 199).top(), grid->CellRect(1, 199).top());
    EXPECT_LT(grid->CellRect(0, 150).top(), grid->CellRect(0, 199).top());
    EXPECT_EQ(grid->grab(grid->CellRect(0, 0)).toImage(), before);

    grid->SetCell(0, 0, U("№"));
    QApplication::processEvents();
    // A changed text does change the picture, so the equal pictures above were a real comparison.
    EXPECT_NE(grid->grab(grid->CellRect(0, 0)).toImage(), before);
}

TEST_F(StringGridTest, RowOrColumnCountAtTheFixedCountLowersTheFixedCount) {
    // One fixed row out of one would leave no row for the current cell. The fixed count drops to 0
    // and row 0 becomes current.
    grid->SetRowCount(1);
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->FixedRows(), 0);
    EXPECT_EQ(grid->Row(), 0);
    grid->SetRowCount(0);
    // A grid keeps at least one row, so a count of 0 leaves it with one.
    EXPECT_EQ(grid->RowCount(), 1);
    grid->SetFixedRows(5);
    EXPECT_EQ(grid->FixedRows(), 0);
}

class StringGridEditTest : public StringGridTest {
protected:
    void SetUp() override {
        StringGridTest::SetUp();
        grid->SetEditable(true);
        for (int c = 0; c < 7; ++c) {
            for (int r = 0; r < 10; ++r) {
                // Each cell gets a text made of its own position, such as "2:3", so a write that
                // lands in the wrong cell is noticed.
                grid->SetCell(c, r, QString("%1:%2").arg(c).arg(r));
            }
        }
        grid->SetCurrentCell(2, 3);
    }

    // Finds the editor by the focus. Null means no line edit has the focus, as when the grid
    // itself holds it.
    QLineEdit* Editor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    // Goes through all 70 cells, so an edit that also leaks into a neighbour fails.
    void ExpectOnlyCellChanged(int col, int row, const QString& text) {
        for (int c = 0; c < 7; ++c) {
            for (int r = 0; r < 10; ++r) {
                const QString expected = c == col && r == row ? text : QString("%1:%2").arg(c).arg(r);
                EXPECT_EQ(grid->Cell(c, r), expected) << c << "," << r;
            }
        }
    }
};

TEST_F(StringGridEditTest, TypingEditsOnlyTheCurrentCell) {
    EventLog log(*grid);
    // The first key goes to the grid and opens the editor, replacing the old text "2:3". The
    // editor then has the focus, so the remaining letters are sent there.
    uitest::TypeText(grid, U("Х"));
    ASSERT_NE(Editor(), nullptr);
    uitest::TypeText(Editor(), U("леб"));
    // The cell shows each keystroke at once, before the editor closes.
    EXPECT_EQ(grid->Cell(2, 3), U("Хлеб"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    ExpectOnlyCellChanged(2, 3, U("Хлеб"));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(StringGridEditTest, F2EditsTheCellText) {
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), "2:3");
    // Moves the cursor behind the text and drops any selection, so the letter is added and does
    // not replace "2:3".
    QTest::keyClick(Editor(), Qt::Key_End);
    uitest::TypeText(Editor(), U("ы"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    ExpectOnlyCellChanged(2, 3, U("2:3ы"));
}

TEST_F(StringGridEditTest, DoubleClickEditsTheClickedCell) {
    bool editorOpenAtDoubleClick = false;
    // Looks for the editor while the event runs, since checking only afterwards could not tell
    // which came first.
    grid->onDblClick = [&] { editorOpenAtDoubleClick = Editor() != nullptr; };
    uitest::DoubleClickCell(*grid, 4, 6);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(editorOpenAtDoubleClick);
    // The whole text is selected, so typing at once would replace it. The End key below drops the
    // selection in order to append.
    EXPECT_EQ(Editor()->selectedText(), "4:6");
    // The editor lies over its cell, without a frame of its own.
    EXPECT_EQ(Editor()->parentWidget(), grid->viewport());
    EXPECT_EQ(Editor()->geometry(), grid->CellRect(4, 6).translated(-grid->viewport()->pos()));
    EXPECT_FALSE(Editor()->hasFrame());
    QTest::keyClick(Editor(), Qt::Key_End);
    uitest::TypeText(Editor(), "z");
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(grid->Row(), 6);
    ExpectOnlyCellChanged(4, 6, U("4:6z"));
}

TEST_F(StringGridEditTest, MovingAwayKeepsTheTypedTextUnlessARefreshRewritesIt) {
    uitest::TypeText(grid, "q");
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClick(Editor(), Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Cell(2, 3), "q");

    // A refresh from the select-cell event overwrites the text being typed, editor and all.
    grid->onSelectCell = [this](int, int, bool&) { grid->SetCell(2, 4, "table"); };
    uitest::TypeText(grid, "w");
    ASSERT_NE(Editor(), nullptr);
    // The click raises select-cell while the editor is still open over 2,4. The handler writes
    // "table" there, and closing the editor must not put the typed "w" back over it.
    ClickCell(*grid, 5, 5);
    EXPECT_EQ(grid->Cell(2, 4), "table");
    EXPECT_EQ(grid->Row(), 5);
}

TEST_F(StringGridEditTest, RewritingTheCellUnderTheEditorShowsTheNewText) {
    struct RewriteCase {
        const char* how;
        std::function<void(StringGrid&)> rewrite;
    };
    const RewriteCase cases[] = {
        {"written", [](StringGrid& g) { g.SetCell(2, 3, "fresh"); }},
        {"from the source",
         [](StringGrid& g) {
             // The source answers for cell 2,3 alone and gives no text for the others.
             g.SetCellSource([](int col, int row) -> std::optional<QString> {
                 return col == 2 && row == 3 ? std::optional<QString>("fresh") : std::nullopt;
             });
             g.RewriteFromSource();
         }},
    };
    for (const RewriteCase& c : cases) {
        grid->SetCell(2, 3, "old");
        uitest::TypeText(grid, "q");
        ASSERT_NE(Editor(), nullptr) << c.how;
        c.rewrite(*grid);
        EXPECT_EQ(Editor()->text(), "fresh") << c.how;
        // Closing writes nothing older back: neither the typed "q" nor "old" may return.
        QTest::keyClick(Editor(), Qt::Key_Return);
        EXPECT_EQ(grid->Cell(2, 3), "fresh") << c.how;
    }
}

TEST_F(StringGridEditTest, TabClosesTheEditorAndKeepsTheCell) {
    EventLog log(*grid);
    uitest::TypeText(grid, "t");
    // The grid may delete the editor when it closes, so a guarded pointer is used. The check below
    // accepts a deleted editor as well as a hidden one.
    const QPointer<QLineEdit> editor = Editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    // From the editor, Tab goes back to the grid and the current cell stays. A second Tab would be
    // needed to leave the grid.
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->Cell(2, 3), "t");
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(StringGridTest, ClickOnAFixedCellFocusesTheGridAndMovesNothing) {
    auto* other = new QLineEdit(&window);
    window.layout()->addWidget(other);
    other->show();
    // The focus is moved away first, so that the click has something to change.
    other->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), other);
    EventLog log(*grid);
    ClickCell(*grid, 3, 0);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(StringGridTest, ReadOnlyGridIgnoresTyping) {
    // Cell 1,5 holds the letter typed below, so a grid that jumped to a matching text would move
    // and raise events.
    grid->SetCell(1, 5, "a");
    EventLog log(*grid);
    QTest::keyClicks(grid, "a");
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->Cell(1, 1), "");
}

TEST_F(StringGridTest, DoubleClickAnywhereRaisesTheEventOnceAndAClickNever) {
    int doubleClicks = 0;
    grid->onDblClick = [&] { ++doubleClicks; };
    struct Place {
        const char* what;
        int col;
        int row;
    };
    for (const Place& p :
         {Place{"data cell", 3, 4}, Place{"fixed column", 0, 4}, Place{"fixed row", 3, 0}, Place{"corner", 0, 0}}) {
        // Counted anew for each place, so a plain click must give 0 and the double click after it
        // exactly 1.
        doubleClicks = 0;
        ClickCell(*grid, p.col, p.row);
        EXPECT_EQ(doubleClicks, 0) << p.what;
        uitest::DoubleClickCell(*grid, p.col, p.row);
        EXPECT_EQ(doubleClicks, 1) << p.what;
    }
}

// Keys the grid has no use for go on to its window, where Enter and Escape press the window's buttons; keys
// the editor uses end with it.
class KeyRecordingWindow : public QWidget {
public:
    std::vector<int> keys;

protected:
    // Qt hands a key event that the focused child ignores on to its parent, so this list holds
    // what the grid let through.
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

// One key sent to the grid, or to its editor when openEditor is set. The defaults describe a key
// after which no editor is open and cell 1,1 still holds "text".
struct KeyCase {
    const char* name;
    bool editable;
    bool openEditor;
    int key;
    bool reachesWindow;
    bool editorOpenAfter = false;
    const char* cellAfter = "text";
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class StringGridKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(StringGridKeyTest, ReachesTheWindowOnlyWhenTheGridHasNoUseForIt) {
    const KeyCase& c = GetParam();
    KeyRecordingWindow window;
    window.resize(400, 300);
    auto* grid = new StringGrid(&window);
    grid->setGeometry(10, 10, 380, 280);
    Configure(*grid, 4, 30);
    grid->SetCell(1, 1, "text");
    grid->SetEditable(c.editable);
    window.show();
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The key must go to the widget that has the focus: the grid, or the editor that F2 has just
    // opened.
    QWidget* target = grid;
    if (c.openEditor) {
        QTest::keyClick(grid, Qt::Key_F2);
        target = QApplication::focusWidget();
        ASSERT_NE(target, grid);
    }
    QTest::keyClick(target, static_cast<Qt::Key>(c.key));
    QApplication::processEvents();
    // The whole list is compared, so a key that reaches the window twice fails too.
    EXPECT_EQ(window.keys, c.reachesWindow ? std::vector<int>{c.key} : std::vector<int>{});
    // Looked up as a child of the viewport and not by focus, so an editor left open without the
    // focus is still found.
    const auto* editor = grid->viewport()->findChild<QLineEdit*>();
    EXPECT_EQ(editor != nullptr && editor->isVisible(), c.editorOpenAfter);
    EXPECT_EQ(grid->Cell(1, 1), c.cellAfter);
}

// Return and Escape reach the window from the grid but not from an open editor, where they only
// close it. Up in the first data row moves nothing and is passed on, while Down moves the cell and
// is used up. On a read-only grid F2 is passed on, but a letter is not.
INSTANTIATE_TEST_SUITE_P(Keys, StringGridKeyTest,
                         testing::Values(KeyCase{"EnterOnTheGrid", false, false, Qt::Key_Return, true},
                                         KeyCase{"EscapeOnTheGrid", false, false, Qt::Key_Escape, true},
                                         KeyCase{"UpAtTheFirstRow", false, false, Qt::Key_Up, true},
                                         KeyCase{"DownMovesInstead", false, false, Qt::Key_Down, false},
                                         KeyCase{"F2OnAReadOnlyGrid", false, false, Qt::Key_F2, true},
                                         KeyCase{"TypingIntoAReadOnlyGrid", false, false, Qt::Key_A, false},
                                         // The editor takes the key, and the window hears of it too.
                                         KeyCase{"TypingOpensTheEditor", true, false, Qt::Key_A, true, true, "a"},
                                         KeyCase{"EnterInTheEditor", true, true, Qt::Key_Return, false},
                                         KeyCase{"EscapeInTheEditor", true, true, Qt::Key_Escape, false}),
                         CaseName());

// A long list: the keys page by the rows that show, the wheel scrolls, and the current cell stays in view.
TEST_F(StringGridTest, PagingAndTheWheelScrollALongList) {
    grid->SetRowCount(200);
    QApplication::processEvents();
    const QRect area = grid->viewport()->geometry();
    // Counts whole rows only. With 18 rows showing, the pages would go from row 1 to 19, then 37,
    // and back to 19.
    const int shown = area.height() / 15;
    ASSERT_GT(shown, 5);
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(grid->Row(), 1 + shown);
    // The new row must show in full; one cut off at the edge would not be contained.
    EXPECT_TRUE(area.contains(grid->CellRect(1, grid->Row())));
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(grid->Row(), 1 + 2 * shown);
    EXPECT_TRUE(area.contains(grid->CellRect(1, grid->Row())));
    QTest::keyClick(grid, Qt::Key_PageUp);
    EXPECT_EQ(grid->Row(), 1 + shown);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->CellRect(1, 1).top(), area.top());

    // One notch of the wheel scrolls three rows and leaves the current cell where it is.
    const QPoint at = area.center() - area.topLeft();
    // A turn of 120 is one notch of a common wheel, and the minus sign means down. The event is
    // built by hand so that exactly one notch arrives.
    QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    // Row 4 now stands at the top where row 1 stood, which makes three rows.
    EXPECT_EQ(grid->CellRect(1, 4).top(), area.top());
    EXPECT_EQ(grid->Row(), 1);
}

// Report windows hold tens of thousands of rows from a cell source: only the rows that show are asked for.
TEST_F(StringGridTest, ACellSourceIsAskedOnlyForTheRowsThatShow) {
    // -1 means that no row has been asked for yet.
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
    // Forces a drawing, and with it the questions to the source for the rows in view.
    grid->grab();
    // One more than the whole rows that fit, for a row partly in view at the bottom.
    const int shown = grid->viewport()->height() / 15 + 1;
    EXPECT_EQ(lowest, 1);
    EXPECT_LE(highest, shown + 1);
    // A row far out of view can still be read, straight from the source. It comes after the checks
    // on the range, since this question would raise highest as well.
    EXPECT_EQ(grid->Cell(3, 44999), "44999");

    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    // Forgets the rows asked for so far, by the read above and by the jump to the end, so that
    // only the next drawing is measured.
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
    // Three columns and rows leave free space to the right and below, which the two asserts
    // further down make sure of.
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
    // Beside the header row, below the fixed column, beside the last cell and below it. The first
    // two show that the silver colour ends with the cells.
    const QPoint beyond[] = {{last.right() + 5, grid->CellRect(2, 0).center().y()},
                             {grid->CellRect(0, 2).center().x(), last.bottom() + 5},
                             {last.right() + 5, last.center().y()},
                             {last.center().x(), last.bottom() + 5}};
    for (const QPoint& point : beyond) {
        EXPECT_EQ(shown.pixelColor(point), base) << point.x() << "," << point.y();
    }
    // HighlightedCells() looks for the highlight of the active palette, so the cell must not turn
    // to a paler colour when the focus is in the other field.
    EXPECT_EQ(HighlightedCells(*grid), (std::vector<QPoint>{{1, 1}}));
}

TEST_F(StringGridTest, CopyPutsTheCurrentCellsTextOnTheClipboard) {
    grid->SetCell(2, 3, U("Хлеб"));
    grid->SetCurrentCell(2, 3);
    // Puts a known text on the clipboard first, so that a copy which does nothing is noticed.
    QApplication::clipboard()->setText("before");
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), U("Хлеб"));
}

} // namespace
