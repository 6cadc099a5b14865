// The six grids as a screen reader reads them: a table of every cell, the fixed ones included, the current cell
// focused, and the events that tell it of moves and changes; one cell asked for costs one cell.
#include "ListBuilder.h"
#include "MainWindowDriver.h"
#include "ProgramTest.h"
#include "ScreenReader.h"
#include "UiDriver.h"
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "ledger/MainView.h"
#include "support/TestCases.h"
#include "toolkit/StringGrid.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

namespace {

using uitest::Accessible;

// Positions in the test list. A grid that lists them all has one row more for its header, so 41.
constexpr int kPositions = 40;

// Fills the list once for all grid tests and hides where a grid lives: With and InReport both hand
// a StringGrid to the check. They are public because the lambdas in kGrids call them from outside
// the class.
class Grids : public apptest::ProgramTest {
public:
    // Runs `check` with the grid while its window shows: at once for the main window's grids, inside the report
    // window that `key` opens for the others, which is then closed.
    void With(StringGrid*(TForm1::*grid), const std::function<void(StringGrid&)>& check) { check(*(form.*grid)); }
    void InReport(int key, const std::function<void(StringGrid&)>& check) {
        // Registered before the key is pressed, since the report is modal and PressKey comes back
        // only after it has closed. The check must therefore run inside this step, while the grid
        // still exists and shows.
        uitest::WhenModal([&](QWidget* report) {
            // Both reports name their grid SOtchet, so one lookup serves the two keys.
            check(*report->findChild<StringGrid*>("SOtchet"));
            uitest::CloseByCloseBox(report);
        });
        apptest::PressKey(key);
        EXPECT_TRUE(uitest::AllModalStepsRan());
    }

    // Gathers events from the moment the fixture is built; a test that cares about one action
    // clears them just before it.
    uitest::ScreenReader reader;

protected:
    // 40 positions that each sold 2 on the 1st and took 1 on invoice П-1; the first has 30 receipt and 30
    // dispatch lines, more than its grids show.
    void SetUp() override {
        for (int i = 1; i <= kPositions; ++i) {
            list.Position(("Товар " + std::to_string(i)).c_str()).Receipt("П-1", 1).Sale(1, 2);
            // Only the first position gets long invoice lists: П-1 from the line above plus П-2 to
            // П-30 make 30 receipts, and the loop after it adds 30 dispatches.
            if (i == 1) {
                for (int line = 2; line <= 30; ++line) {
                    list.Receipt(("П-" + std::to_string(line)).c_str(), line);
                }
                for (int line = 1; line <= 30; ++line) {
                    list.Dispatch(("О-" + std::to_string(line)).c_str(), line);
                }
            }
        }
        // The data is complete before the view is refreshed, and the window is activated last, so
        // tests start from grids that already show the list.
        Refresh();
        ASSERT_TRUE(ActivateMainWindow());
    }
};

// Column first, as the grid counts; the accessible table's cellAt takes the row first, so the two
// are swapped at each call.
struct Place {
    int col;
    int row;
    const char* text;
};

// What one grid must look like to a screen reader. The function with opens the way to the grid,
// and movedTo is the current cell, as (column, row), after key was pressed once.
struct GridCase {
    const char* name;
    std::function<void(Grids&, const std::function<void(StringGrid&)>&)> with;
    int rows;
    int cols;
    Place fixed;
    // A cell that is not fixed, with the header of its column.
    Place data;
    const char* header;
    // A cell far from the first: out of view where the grid scrolls.
    Place far;
    bool farOutOfView;
    int key;
    QPoint movedTo;
};

// Counts include the fixed cells. Sales, for example, has 2 rows and 32 columns: one fixed column
// and 31 days. The sale of 2 on the 1st stands at column 1, row 1, under the header "1". It is the
// one grid whose far cell is in view.
const GridCase kGrids[] = {
    {"GoodsList",
     [](Grids& t, const auto& check) { t.With(&TForm1::SSpisok, check); },
     kPositions + 1,
     7,
     {0, 0, "№"},
     {1, 1, "Товар 1"},
     "Наименование",
     {1, 40, "Товар 40"},
     true,
     Qt::Key_Down,
     {1, 2}},
    {"Sales",
     [](Grids& t, const auto& check) { t.With(&TForm1::SProdagi, check); },
     2,
     32,
     {0, 1, "Кол"},
     {1, 1, "2"},
     "1",
     {31, 1, ""},
     false,
     Qt::Key_Right,
     {2, 1}},
    {"Receipts",
     [](Grids& t, const auto& check) { t.With(&TForm1::SPostupleniy, check); },
     31,
     3,
     {1, 0, "Номер накладной"},
     {2, 1, "1"},
     "Кол",
     {1, 30, "П-30"},
     true,
     Qt::Key_Down,
     {1, 2}},
    {"Dispatches",
     [](Grids& t, const auto& check) { t.With(&TForm1::SOtpisannye, check); },
     31,
     3,
     {1, 0, "Номер накладной"},
     {1, 1, "О-1"},
     "Номер накладной",
     {2, 30, "30"},
     true,
     Qt::Key_Down,
     {1, 2}},
    {"DayReport",
     [](Grids& t, const auto& check) { t.InReport(Qt::Key_H, check); },
     kPositions + 1,
     3,
     {2, 0, "Кол"},
     {1, 1, "Товар 1"},
     "Наименование",
     {1, 40, "Товар 40"},
     true,
     Qt::Key_Down,
     {1, 2}},
    {"InvoiceReport",
     [](Grids& t, const auto& check) { t.InReport(Qt::Key_R, check); },
     kPositions + 1,
     3,
     {0, 0, "№"},
     {2, 1, "1"},
     "Кол",
     {1, 40, "Товар 40"},
     true,
     Qt::Key_Down,
     {1, 2}},
};

class EveryGrid : public Grids, public testing::WithParamInterface<GridCase> {};

// Checks structure first, then moves the current cell by one key press and checks what was told
// about it. The order matters, because the later part relies on the table interface found in the
// first.
TEST_P(EveryGrid, ReadsAsATableWithTheCurrentCellFocused) {
    const GridCase& c = GetParam();
    // A failed ASSERT inside the lambda leaves only the lambda, and a report that never opens does
    // not run it at all; this flag makes both cases fail the test.
    bool checked = false;
    c.with(*this, [&](StringGrid& grid) {
        QAccessibleInterface* table = Accessible(&grid);
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->tableInterface(), nullptr);
        EXPECT_EQ(table->role(), QAccessible::Table);
        EXPECT_EQ(table->tableInterface()->rowCount(), c.rows);
        EXPECT_EQ(table->tableInterface()->columnCount(), c.cols);
        // Every cell is a direct child, with no row objects between: 41 rows of 7 columns give 287
        // children in the goods list.
        EXPECT_EQ(table->childCount(), c.rows * c.cols);
        for (const Place& place : {c.fixed, c.data, c.far}) {
            QAccessibleInterface* cell = table->tableInterface()->cellAt(place.row, place.col);
            ASSERT_NE(cell, nullptr) << place.col << "," << place.row;
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->text(QAccessible::Name), U(place.text)) << place.col << "," << place.row;
            EXPECT_EQ(cell->parent(), table);
            // A cell must survive the round trip from object to index and back to the very same
            // object.
            EXPECT_EQ(table->child(table->indexOfChild(cell)), cell);
        }
        QAccessibleInterface* data = table->tableInterface()->cellAt(c.data.row, c.data.col);
        const QList<QAccessibleInterface*> headers = data->tableCellInterface()->columnHeaderCells();
        ASSERT_EQ(headers.size(), 1);
        EXPECT_EQ(headers.front()->text(QAccessible::Name), U(c.header));
        EXPECT_EQ(table->tableInterface()->cellAt(c.far.row, c.far.col)->state().offscreen, c.farOutOfView);
        EXPECT_FALSE(data->state().offscreen);

        ASSERT_TRUE(apptest::FocusOn(&grid));
        // Taking the focus causes events of its own, so they are dropped to leave those of the key
        // press.
        reader.events.clear();
        apptest::PressKey(c.key, Qt::NoModifier);
        // If the key moved the cell elsewhere, the expectations after it would be about the wrong
        // cell, so the test stops here.
        ASSERT_EQ(QPoint(grid.Col(), grid.Row()), c.movedTo);
        QAccessibleInterface* focused = table->focusChild();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused, table->tableInterface()->cellAt(c.movedTo.y(), c.movedTo.x()));
        EXPECT_TRUE(focused->state().focused);
        EXPECT_TRUE(focused->state().selected);
        // Children are numbered row by row. In the goods list the cell at column 1, row 2 is child
        // 2 * 7 + 1 = 15.
        const int index = c.movedTo.y() * c.cols + c.movedTo.x();
        // A set, so it shows which kinds of event the new cell got and not how often. Events about
        // the cell that was left have another index and are filtered out.
        std::set<QAccessible::Event> told;
        for (const uitest::ScreenReader::Event& event : reader.events) {
            if (event.object == &grid && event.child == index) {
                told.insert(event.type);
            }
        }
        EXPECT_EQ(told, (std::set<QAccessible::Event>{QAccessible::Focus, QAccessible::Selection}));
        checked = true;
    });
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(All, EveryGrid, testing::ValuesIn(kGrids), CaseName());

// The children a screen reader was told about for `type` events on `grid`, as (column, row).
std::vector<std::pair<int, int>> Told(const uitest::ScreenReader& reader, StringGrid& grid, QAccessible::Event type) {
    std::vector<std::pair<int, int>> cells;
    // Keeps the order and any repeats, so comparing the result with a list of one cell also proves
    // that it was told once.
    for (const uitest::ScreenReader::Event& event : reader.EventsOf(&grid, type)) {
        // Qt's own events about the grid as a whole are not about a cell.
        if (event.child < 0) {
            continue;
        }
        // Undoes the child numbering: with 7 columns, child 36 is column 36 % 7 = 1 and row 36 / 7
        // = 5.
        cells.emplace_back(event.child % grid.ColCount(), event.child / grid.ColCount());
    }
    return cells;
}

// Covers a move made by the program without focus, then one made by the mouse with focus. Both
// must report the new cell as selected; the focused grid must also report the focus.
TEST_F(Grids, EveryMoveOfTheCurrentCellIsTold) {
    StringGrid& goods = *form.SSpisok;
    Accessible(&goods);
    goods.SetRow(5);
    EXPECT_EQ(Told(reader, goods, QAccessible::Selection), (std::vector<std::pair<int, int>>{{1, 5}}));
    // The current cell starts at column 1, row 1, so that is the cell reported as no longer
    // selected.
    EXPECT_EQ(Told(reader, goods, QAccessible::SelectionRemove), (std::vector<std::pair<int, int>>{{1, 1}}));

    ASSERT_TRUE(apptest::FocusOn(&goods));
    // Drops the events of the first move and of the focus arriving, so only the click's remain.
    reader.events.clear();
    uitest::ClickCell(goods, 2, 3);
    EXPECT_EQ(Told(reader, goods, QAccessible::Focus), (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(Told(reader, goods, QAccessible::Selection), (std::vector<std::pair<int, int>>{{2, 3}}));
}

TEST_F(Grids, FocusComingToTheGridSpeaksItsCurrentCell) {
    StringGrid& receipts = *form.SPostupleniy;
    Accessible(&receipts);
    ASSERT_TRUE(apptest::FocusOn(&receipts));
    EXPECT_EQ(Told(reader, receipts, QAccessible::Focus), (std::vector<std::pair<int, int>>{{1, 1}}));
}

// Makes two changes before a single refresh, one new position and one renamed, and expects each to
// be told in its own way: the row as an insertion, the name as a change of one cell.
TEST_F(Grids, ChangedRowsAndTextsAreTold) {
    StringGrid& goods = *form.SSpisok;
    QAccessibleTableInterface* cells = Accessible(&goods)->tableInterface();
    // These two cell objects are kept across the refresh to show that they stay valid and give the
    // current text when read again.
    QAccessibleInterface* read = cells->cellAt(2, 1);
    EXPECT_EQ(read->text(QAccessible::Name), U("Товар 2"));
    QAccessibleInterface* last = cells->cellAt(kPositions, 1);
    EXPECT_EQ(last->text(QAccessible::Name), U("Товар 40"));

    list.Position("Соль");
    // Index 1 is the second position, which stands in grid row 2 because row 0 is the header.
    table[1].name = "\xd1\xe0\xf5\xe0\xf0"; // "Сахар" in Windows-1251
    form.view->RefreshList();

    std::vector<int> changes;
    for (const uitest::ScreenReader::Event& event : reader.EventsOf(&goods, QAccessible::TableModelChanged)) {
        changes.push_back(event.modelChange);
    }
    // Other model changes may be told as well, so the test only looks for the insertion among
    // them.
    EXPECT_NE(std::find(changes.begin(), changes.end(), QAccessibleTableModelChangeEvent::RowsInserted), changes.end());
    // 41 positions and the header row make 42.
    EXPECT_EQ(cells->rowCount(), kPositions + 2);
    EXPECT_EQ(Told(reader, goods, QAccessible::NameChanged), (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(read->text(QAccessible::Name), U("Сахар"));
    EXPECT_EQ(last->text(QAccessible::Name), U("Товар 40"));
    EXPECT_EQ(cells->cellAt(kPositions + 1, 1)->text(QAccessible::Name), U("Соль"));
}

TEST_F(Grids, CellsThatLeaveTheGridGo) {
    StringGrid& receipts = *form.SPostupleniy;
    QAccessibleTableInterface* cells = Accessible(&receipts)->tableInterface();
    // The id is kept instead of the pointer: a lookup by id can report that the cell has gone,
    // while a pointer to a removed cell must not be touched.
    const QAccessible::Id last = QAccessible::uniqueId(cells->cellAt(30, 1));
    // The second position has one receipt line.
    form.SSpisok->SetRow(2);
    // The header and the single receipt line are left of the 31 rows, so the old row 30 must be
    // gone both by id and by position.
    EXPECT_EQ(cells->rowCount(), 2);
    EXPECT_EQ(QAccessible::accessibleInterface(last), nullptr);
    EXPECT_EQ(cells->cellAt(30, 1), nullptr);
    EXPECT_EQ(cells->cellAt(1, 1)->text(QAccessible::Name), U("П-1"));
}

// A screen reader reading a cell of a long list makes the grid compute that cell only.
TEST(GridCost, OneCellAskedForCostsOneCell) {
    uitest::ScreenReader reader;
    StringGrid grid;
    grid.SetColCount(7);
    grid.SetRowCount(1501);
    std::set<std::pair<int, int>> asked;
    // Notes each cell the grid asks for, and returns the row number so that the text read later
    // shows which row was computed.
    grid.SetCellSource([&asked](int col, int row) -> std::optional<QString> {
        asked.insert({col, row});
        return QString::number(row);
    });
    grid.RewriteFromSource();
    // Forgets whatever the rewrite asked for, so that the set holds only what the screen reader's
    // calls cause.
    asked.clear();

    QAccessibleInterface* table = Accessible(&grid);
    EXPECT_EQ(table->childCount(), 1501 * 7);
    EXPECT_EQ(table->tableInterface()->rowCount(), 1501);
    // Child 1400 * 7 + 3 = 9803 is column 3, row 1400.
    QAccessibleInterface* cell = table->child(1400 * 7 + 3);
    EXPECT_EQ(cell->text(QAccessible::Name), U("1400"));
    // The exact set also proves that the counts read before it computed no cell.
    EXPECT_EQ(asked, (std::set<std::pair<int, int>>{{3, 1400}}));
}

} // namespace
