// What a grid holds, tested without a window.
#include "toolkit/GridCells.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

using toolkit::GridCells;

// Shaped like the main window's grids: one fixed row and column.
class GridCellsTest : public testing::Test {
protected:
    void SetUp() override {
        cells.Reshape(7, 10);
        cells.SetFixed(1, 1);
    }

    GridCells cells;
};

// Rows or columns cut off and then grown back come back empty; the cells that stayed keep their text.
TEST_F(GridCellsTest, CellsCutOffComeBackEmptyAndTheRestKeepTheirText) {
    struct CutCase {
        const char* what;
        std::function<void(GridCells&, int)> setCount;
        int fullCount;
        int cutCount;
        QPoint gone;
        QPoint kept;
    };
    const CutCase cases[] = {
        {"rows", [](GridCells& g, int n) { g.Reshape(g.Cols(), n); }, 10, 5, {2, 8}, {2, 3}},
        {"columns", [](GridCells& g, int n) { g.Reshape(n, g.Rows()); }, 7, 3, {5, 2}, {1, 2}},
    };
    for (const CutCase& c : cases) {
        cells.Store(c.gone.x(), c.gone.y(), "gone");
        cells.Store(c.kept.x(), c.kept.y(), "kept");
        c.setCount(cells, c.cutCount);
        EXPECT_EQ(cells.Text(c.gone.x(), c.gone.y()), "") << c.what;
        c.setCount(cells, c.fullCount);
        EXPECT_EQ(cells.Text(c.gone.x(), c.gone.y()), "") << c.what;
        EXPECT_EQ(cells.Text(c.kept.x(), c.kept.y()), "kept") << c.what;
    }
}

TEST_F(GridCellsTest, CellsOutsideTheGridReadEmptyAndIgnoreWrites) {
    EXPECT_FALSE(cells.Store(7, 1, "x"));
    EXPECT_FALSE(cells.Store(1, 10, "x"));
    EXPECT_FALSE(cells.Store(-1, -1, "x"));
    EXPECT_EQ(cells.Text(7, 1), "");
    EXPECT_EQ(cells.Text(1, 10), "");
    EXPECT_EQ(cells.Text(-1, 0), "");
}

// A shape at or below the fixed counts lowers them: one column and one row always stay free.
TEST_F(GridCellsTest, AShapeAtTheFixedCountsLowersThem) {
    cells.SetFixed(3, 4);
    cells.Reshape(2, 1);
    EXPECT_EQ(cells.FixedCols(), 1);
    EXPECT_EQ(cells.FixedRows(), 0);
    cells.Reshape(0, -3);
    EXPECT_EQ(cells.Cols(), 1);
    EXPECT_EQ(cells.Rows(), 1);
    EXPECT_EQ(cells.FixedCols(), 0);
    EXPECT_TRUE(cells.IsDataCell(0, 0));
}

// The source covers a cell from each rewrite until the cell is written; a cell the source leaves alone keeps its
// own text.
TEST_F(GridCellsTest, TheSourceCoversACellFromEachRewriteUntilItIsWritten) {
    cells.Store(2, 3, "own");
    cells.Store(2, 4, "kept");
    cells.SetSource([](int col, int row) -> std::optional<QString> {
        if (row == 4) {
            return std::nullopt;
        }
        return QString("%1:%2").arg(col).arg(row);
    });
    EXPECT_EQ(cells.Text(2, 3), "own") << "no rewrite yet";
    cells.RewriteFromSource();
    EXPECT_EQ(cells.Text(2, 3), "2:3");
    EXPECT_EQ(cells.Text(0, 0), "0:0");
    EXPECT_EQ(cells.Text(2, 4), "kept");
    EXPECT_TRUE(cells.Store(2, 3, "typed"));
    EXPECT_EQ(cells.Text(2, 3), "typed");
    cells.RewriteFromSource();
    EXPECT_EQ(cells.Text(2, 3), "2:3");
}

// A view that wrote the cells can tell from the version that nobody wrote them since; writing what a cell
// already holds leaves the version as it was, and the store tells whether what shows changed.
TEST_F(GridCellsTest, TheVersionChangesWithEveryChangeOfWhatTheCellsHold) {
    struct Change {
        const char* what;
        std::function<bool(GridCells&)> change;
        bool changesVersion;
        bool reportsChange;
    };
    const auto source = [](int, int) -> std::optional<QString> { return QString("src"); };
    const Change changes[] = {
        {"a new text", [](GridCells& g) { return g.Store(2, 2, "new"); }, true, true},
        {"the same text", [](GridCells& g) { return g.Store(2, 2, "old"); }, false, false},
        {"outside the grid", [](GridCells& g) { return g.Store(9, 2, "new"); }, false, false},
        {"a new shape", [](GridCells& g) { return (g.Reshape(7, 11), false); }, true, false},
        {"the same shape", [](GridCells& g) { return (g.Reshape(7, 10), false); }, false, false},
        {"new fixed counts", [](GridCells& g) { return g.SetFixed(2, 1); }, true, true},
        {"the same fixed counts", [](GridCells& g) { return g.SetFixed(1, 1); }, false, false},
        {"a source", [&](GridCells& g) { return (g.SetSource(source), false); }, true, false},
        {"a rewrite", [](GridCells& g) { return (g.RewriteFromSource(), false); }, true, false},
    };
    for (const Change& c : changes) {
        GridCells fresh;
        fresh.Reshape(7, 10);
        fresh.SetFixed(1, 1);
        fresh.Store(2, 2, "old");
        const uint64_t before = fresh.Version();
        EXPECT_EQ(c.change(fresh), c.reportsChange) << c.what;
        EXPECT_EQ(fresh.Version() != before, c.changesVersion) << c.what;
    }
    // A cell the source shows takes its own text even when it reads the same: the next rewrite leaves it alone.
    cells.SetSource(source);
    cells.RewriteFromSource();
    const uint64_t before = cells.Version();
    EXPECT_FALSE(cells.Store(3, 3, "src"));
    EXPECT_NE(cells.Version(), before);
}

} // namespace
