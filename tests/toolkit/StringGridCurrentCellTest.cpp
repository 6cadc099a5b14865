// The current cell, its events, and the counts that move it.
#include "StringGridTesting.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using ::PrintTo;

using namespace gridtest;

// A grid starts on cell 1,1, just past its fixed column and row. Changing its counts raises no
// event as long as that cell stays inside, even with two rows, where row 1 is the last one.
TEST_F(StringGridTest, NewGridHasTheFirstDataCellCurrent) {
    StringGrid fresh;
    EXPECT_EQ(fresh.Col(), 1);
    EXPECT_EQ(fresh.Row(), 1);
    EXPECT_EQ(fresh.FixedCols(), 1);
    EXPECT_EQ(fresh.FixedRows(), 1);

    // The log is attached before the counts are set, so an event raised by the setting itself
    // would be caught.
    EventLog log(fresh);
    Configure(fresh, 32, 2);
    EXPECT_EQ(fresh.Col(), 1);
    EXPECT_EQ(fresh.Row(), 1);
    EXPECT_TRUE(log.entries.empty());
}

// One way to move the current cell. Each action starts from 1,1 on a grid of 7 columns and 10
// rows, so the farthest cell is 6,9. An entry names the target first and, after "at", the cell
// that was current when the event came; an empty list means that no event may come at all.
struct MoveCase {
    const char* name;
    std::function<void(StringGrid&)> action;
    Entries expected;
    int col;
    int row;
};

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
    // Exactly one cell may be highlighted, so a highlight left behind on the old cell fails as
    // surely as a missing one.
    EXPECT_EQ(HighlightedCells(*grid), (std::vector<QPoint>{{c.col, c.row}}));
}

// A mouse click on the current cell still raises both events, while SetRow to the current row
// raises none; code that relies on a click event must not treat the two alike. End keeps the row
// and goes to column 6, and only with Ctrl does it also go down to row 9.
INSTANTIATE_TEST_SUITE_P(
    Routes, StringGridMoveTest,
    testing::Values(
        MoveCase{
            "MouseClick", [](StringGrid& g) { ClickCell(g, 2, 3); }, {"select 2,3 at 1,1", "click 2,3 at 2,3"}, 2, 3},
        // The right button moves as the left one does, before the pop-up menu opens.
        MoveCase{"RightClick",
                 [](StringGrid& g) { ClickCell(g, 3, 4, Qt::RightButton); },
                 {"select 3,4 at 1,1", "click 3,4 at 3,4"},
                 3,
                 4},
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
                     // CellRect is in the grid's coordinates, but the mouse events go to the
                     // viewport, so the viewport's offset inside the grid is taken off.
                     const QPoint from = g.CellRect(2, 3).center() - g.viewport()->pos();
                     const QPoint to = g.CellRect(4, 5).center() - g.viewport()->pos();
                     QTest::mousePress(g.viewport(), Qt::LeftButton, {}, from);
                     // The pointer jumps straight from 2,3 to 4,5, so the drag gives one pair of
                     // events for the cell it lands on and none for the cells between. The release
                     // adds nothing.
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
                     // Three moves give three pairs: to 4,5, up to 4,4, then Home to 1,4. Home
                     // stops at the first free column, never at the fixed column 0.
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
        MoveCase{"RightClickOnFixedRow", [](StringGrid& g) { ClickCell(g, 3, 0, Qt::RightButton); }, {}, 1, 1},
        MoveCase{"MiddleClick", [](StringGrid& g) { ClickCell(g, 3, 4, Qt::MiddleButton); }, {}, 1, 1},
        MoveCase{"SetRowToFixedRow", [](StringGrid& g) { g.SetRow(0); }, {}, 1, 1},
        MoveCase{"SetRowToCurrentRow", [](StringGrid& g) { g.SetRow(1); }, {}, 1, 1},
        MoveCase{"SetRowOutsideGrid", [](StringGrid& g) { g.SetRow(10); }, {}, 1, 1},
        MoveCase{"SetCurrentCellNegative", [](StringGrid& g) { g.SetCurrentCell(-1, 3); }, {}, 1, 1},
        MoveCase{"TabLeavesTheGrid", [](StringGrid& g) { QTest::keyClick(&g, Qt::Key_Tab); }, {}, 1, 1}),
    CaseName());

TEST_F(StringGridTest, ClearingCanSelectKeepsTheCurrentCell) {
    grid->SetCurrentCell(2, 2);
    EventLog log(*grid);
    // From here the log's handler refuses each move. The mouse, a key and a call from code must
    // all heed it.
    log.allow = false;
    ClickCell(*grid, 4, 5);
    QTest::keyClick(grid, Qt::Key_Down);
    grid->SetRow(7);
    // All three entries say "at 2,2", and Down aims at 2,3 and not 4,6, so each refused move left
    // the cell where it was. No click follows a refusal.
    EXPECT_EQ(log.entries, (Entries{"select 4,5 at 2,2", "select 2,3 at 2,2", "select 2,7 at 2,2"}));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(HighlightedCells(*grid), (std::vector<QPoint>{{2, 2}}));
}

TEST_F(StringGridTest, SettingThePresentRowCountDoesNothing) {
    // Row 9 is the last row, so it would be the first to suffer if setting the same count cut and
    // regrew the grid.
    grid->SetRow(9);
    grid->SetCell(2, 9, "x");
    EventLog log(*grid);
    // The cells are painted on the viewport and the fixed ones on the grid itself, so each needs
    // its own log.
    RepaintLog cells(*grid->viewport());
    RepaintLog fixed(*grid);
    // Repaints still due from the set-up above are dropped, so that only those caused by the next
    // call count.
    cells.Clear();
    fixed.Clear();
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
    // Four rows end at row 3, which is the current one: the tightest count that still needs no
    // move.
    grid->SetRowCount(4);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->RowCount(), 4);
}

TEST_F(StringGridTest, LoweringBelowTheCurrentRowMovesToTheNewLastRowWithoutClick) {
    grid->SetCurrentCell(3, 8);
    EventLog log(*grid);
    int rowCountSeen = 0;
    // This takes the place of the log's own select-cell handler, while clicks still go to the log;
    // a click after the shrink would therefore show up as an extra entry.
    grid->onSelectCell = [&](int col, int row, bool&) {
        log.entries.push_back("select " + std::to_string(col) + "," + std::to_string(row));
        rowCountSeen = grid->RowCount();
    };
    // Four rows leave row 3 as the last, so the current cell goes from 3,8 to 3,3 and keeps its
    // column. The handler already sees the new count when it is called.
    grid->SetRowCount(4);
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
    // Unlike an ordinary move, a shrink raises select-cell after the cell has moved, so the target
    // and the current cell read the same. The handler's refusal is ignored, since row 8 no longer
    // exists to stay on.
    EXPECT_EQ(log.entries, Entries{"select 1,1 at 1,1"});
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(HighlightedCells(*grid), (std::vector<QPoint>{{1, 1}}));
}

TEST_F(StringGridTest, LoweringTheColumnCountBelowTheCurrentColumn) {
    grid->SetCurrentCell(6, 2);
    EventLog log(*grid);
    grid->SetColCount(3);
    // Columns follow the same rule as rows: three columns leave column 2 as the last, and the row
    // stays 2.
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
        // This counts calls and never goes down, so only the first call shrinks the grid again and
        // the handler cannot recurse without end.
        if (++depth == 1) {
            grid->SetRowCount(3);
            grid->SetCell(1, 2, "inner");
        }
    };
    // Lowering to 6 moves row 8 to 5 and calls the handler, which lowers to 3, moves to row 2 and
    // writes a cell. When the outer call resumes, it must not bring back its own count of 6 or row
    // 5, nor wipe the text written inside.
    grid->SetRowCount(6);
    EXPECT_EQ(log.entries, (Entries{"select 1,5", "select 1,2"}));
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Cell(1, 2), "inner");
    EXPECT_EQ(HighlightedCells(*grid), (std::vector<QPoint>{{1, 2}}));
}

TEST_F(StringGridTest, SelectCellHandlerThatShrinksUnderTheTargetCancelsTheMove) {
    EventLog log(*grid);
    // Row 1 stays inside three rows, so this shrink raises no select-cell of its own and the
    // handler is not entered again.
    grid->onSelectCell = [&](int, int, bool&) { grid->SetRowCount(3); };
    // The handler runs before the move and leaves rows 0 to 2, so the target has to be checked
    // again after it returns. Row 8 is gone, the move is dropped, and no click comes.
    grid->SetRow(8);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->RowCount(), 3);
}

// Two grids kept in step the way the main window's refresh does it: the list grid's events
// and the lines grid's select-cell event all re-render the lines of the current position.
class NestedRefreshTest : public testing::Test {
protected:
    void SetUp() override {
        // Four rows are the fixed one and one for each of the three positions.
        Configure(list, 2, 4);
        Configure(lines, 3, 2);
        // Select-cell comes before an ordinary move, so this refresh still reads the old row; the
        // one from the click reads the new row. Both are wired, as in a shrink only select-cell
        // comes.
        list.onSelectCell = [this](int, int, bool&) { Refresh(); };
        list.onClick = [this] { Refresh(); };
        lines.onSelectCell = [this](int, int, bool&) { Refresh(); };
        lines.onClick = [this] { Refresh(); };
        Refresh();
    }

    // Fills the lines grid from the list's current position. It can enter itself: lowering the row
    // count may move the current line, whose select-cell event calls it again. The inner call does
    // the whole fill, and the outer one then repeats it with the same data, so the end state is
    // that of a single refresh.
    void Refresh() {
        ++calls;
        maxDepth = std::max(maxDepth, ++depth);
        // Row 0 is fixed and never current here, so row 1 maps to index 0.
        const std::vector<QString>& mine = positions[list.Row() - 1];
        const int count = static_cast<int>(mine.size());
        // An empty position still gets one blank row under the fixed one, as a count of 1 would
        // lower the fixed row count to 0. Six lines give 7 rows.
        lines.SetRowCount(count == 0 ? 2 : count + 1);
        // This blanks the text for an empty position; otherwise the loop writes over it at once.
        lines.SetCell(1, 1, QString());
        for (int j = 0; j < count; ++j) {
            lines.SetCell(0, j + 1, QString::number(j + 1));
            lines.SetCell(1, j + 1, mine[j]);
        }
        // The count set above has already pulled the current line inside the grid, so the index is
        // in range whenever there are lines.
        noteShown = count == 0 ? QString() : mine[lines.Row() - 1];
        --depth;
    }

    // Six lines, then two, then none: going down the list shrinks the lines grid twice, the second
    // time to its blank row.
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
    list.SetRow(2);
    EXPECT_GE(maxDepth, 2) << "the lines grid's select-cell should have re-entered the refresh";
    EXPECT_EQ(lines.RowCount(), 3);
    EXPECT_EQ(lines.Row(), 2);
    EXPECT_EQ(lines.Cell(1, 1), "b1");
    EXPECT_EQ(lines.Cell(1, 2), "b2");
    EXPECT_EQ(noteShown, "b2");

    list.SetRow(3);
    EXPECT_EQ(lines.RowCount(), 2);
    EXPECT_EQ(lines.Row(), 1);
    EXPECT_EQ(lines.Cell(1, 1), "");
    // Row 1's number stays as last written.
    EXPECT_EQ(lines.Cell(0, 1), "1");
    EXPECT_EQ(noteShown, "");
}

TEST_F(StringGridTest, RowOrColumnCountAtTheFixedCountLowersTheFixedCount) {
    // One row must stay free, so a single row leaves no fixed one, and the current cell moves up
    // to row 0.
    grid->SetRowCount(1);
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->FixedRows(), 0);
    EXPECT_EQ(grid->Row(), 0);
    // A count below 1 is taken as 1.
    grid->SetRowCount(0);
    EXPECT_EQ(grid->RowCount(), 1);
    // The same rule from the other side: with one row in the grid, asking for 5 fixed rows gives
    // 0.
    grid->SetFixedRows(5);
    EXPECT_EQ(grid->FixedRows(), 0);
}

// An observer beside the window's events (a screen reader's view of the grid) hears of every move of the current
// cell, whatever made it, and of every change of what the cells show.
TEST_F(StringGridTest, ObserversHearOfEveryMoveAndEveryChangedCell) {
    QSignalSpy moves(grid, &StringGrid::currentCellMoved);
    QSignalSpy changed(grid, &StringGrid::cellChanged);
    QSignalSpy reset(grid, &StringGrid::cellsChanged);
    EventLog log(*grid);
    ClickCell(*grid, 2, 3);
    QTest::keyClick(grid, Qt::Key_Down);
    // The click went to 2,3 and Down to 2,4; four rows now pull the cell back to 2,3. That is the
    // third move, and also the one reset counted below.
    grid->SetRowCount(4);
    // A refused move must not be told to observers, so SetRow(1) leaves the count of moves at 3.
    log.allow = false;
    grid->SetRow(1);
    EXPECT_EQ(moves.size(), 3);
    EXPECT_EQ(moves.at(2), (QVariantList{2, 3}));
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(reset.size(), 1);

    grid->SetCell(2, 2, "a");
    // Writing the text a cell already holds is no change, so the two calls give one signal.
    grid->SetCell(2, 2, "a");
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0), (QVariantList{2, 2}));
    grid->SetEditable(true);
    // The typed letter goes into the current cell, 2,3, and is told in the same way as a write
    // from code.
    uitest::TypeText(grid, "b");
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(1), (QVariantList{2, 3}));
    // A rewrite may touch any cell, so it is told once for the whole grid instead of cell by cell.
    grid->RewriteFromSource();
    EXPECT_EQ(reset.size(), 2);
}

} // namespace
