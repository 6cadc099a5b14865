// The keyboard and the mouse on the grid.
#include "StringGridTesting.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace {

using ::PrintTo;

using namespace gridtest;

// Sends keys, clicks and wheel turns to the grid and checks where the focus, the current cell and
// the events end up. Most tests use the shared fixture's grid. The key table instead builds a
// window that records the keys reaching it, which shows whether the grid or its editor used a key
// or let it through.
TEST_F(StringGridTest, ClickOnAFixedCellFocusesTheGridAndMovesNothing) {
    auto* other = new QLineEdit(&window);
    window.layout()->addWidget(other);
    other->show();
    other->setFocus();
    // Without this the grid might have held the focus all along, and the check after the click
    // would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), other);
    EventLog log(*grid);
    ClickCell(*grid, 3, 0);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(StringGridTest, ReadOnlyGridIgnoresTyping) {
    // Qt's item views jump to an item that starts with the typed letter; this text gives such a
    // search something to find.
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
        // The count starts again for each place, so the single click must leave it at 0 and the
        // double click must bring it to exactly 1.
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
    // Does not call the base class, so the key stops here. Qt passes a key press on to the parent
    // when the child ignores it.
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

// The defaults stand for a closed editor and an untouched cell; a case names them only when it
// ends otherwise. A case with openEditor needs editable as well, since F2 opens nothing on a
// read-only grid.
struct KeyCase {
    const char* name;
    bool editable;
    bool openEditor;
    int key;
    bool reachesWindow;
    bool editorOpenAfter = false;
    const char* cellAfter = "text";
};

class StringGridKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(StringGridKeyTest, ReachesTheWindowOnlyWhenTheGridHasNoUseForIt) {
    const KeyCase& c = GetParam();
    KeyRecordingWindow window;
    window.resize(400, 300);
    // The window owns the grid and deletes it when the test body ends.
    auto* grid = new StringGrid(&window);
    grid->setGeometry(10, 10, 380, 280);
    Configure(*grid, 4, 30);
    grid->SetCell(1, 1, "text");
    grid->SetEditable(c.editable);
    window.show();
    // Keyboard focus takes effect only in the active window, and the editor is later found through
    // that focus.
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* target = grid;
    if (c.openEditor) {
        QTest::keyClick(grid, Qt::Key_F2);
        target = QApplication::focusWidget();
        ASSERT_NE(target, grid);
    }
    QTest::keyClick(target, static_cast<Qt::Key>(c.key));
    QApplication::processEvents();
    // Compares the whole list, so a key that arrived twice fails too, and so does the F2 that
    // opened the editor if it leaked through.
    EXPECT_EQ(window.keys, c.reachesWindow ? std::vector<int>{c.key} : std::vector<int>{});
    // A closed editor may still exist as a hidden child, so finding one is not enough; it must
    // also be visible.
    const auto* editor = grid->viewport()->findChild<QLineEdit*>();
    EXPECT_EQ(editor != nullptr && editor->isVisible(), c.editorOpenAfter);
    EXPECT_EQ(grid->Cell(1, 1), c.cellAfter);
}

// Cell 1,1 is the current one here. Up has nowhere to go from row 1, as row 0 is fixed, so the key
// passes on, while Down has a row to move to and is used up.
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
    // Lets the layout settle after the new row count, before the viewport is measured.
    QApplication::processEvents();
    const QRect area = grid->viewport()->geometry();
    // Rows are 15 pixels high, and the division drops a row that shows only in part: a height of
    // 200 gives 13. Paging then goes from row 1 to 14, to 27 and back to 14.
    const int shown = area.height() / 15;
    ASSERT_GT(shown, 5);
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(grid->Row(), 1 + shown);
    EXPECT_TRUE(area.contains(grid->CellRect(1, grid->Row())));
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(grid->Row(), 1 + 2 * shown);
    EXPECT_TRUE(area.contains(grid->CellRect(1, grid->Row())));
    QTest::keyClick(grid, Qt::Key_PageUp);
    EXPECT_EQ(grid->Row(), 1 + shown);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    // Row 1 is the first that scrolls, so with the list at its start its top meets the viewport's
    // top.
    EXPECT_EQ(grid->CellRect(1, 1).top(), area.top());

    // One notch of the wheel scrolls three rows and leaves the current cell where it is.
    const QPoint at = area.center() - area.topLeft();
    // Qt counts wheel turns in eighths of a degree, so 120 is one 15-degree notch, and the minus
    // sign scrolls down.
    QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    // Rows 1 to 3 have gone above the view, which puts row 4 at the top, and the current row 1 is
    // now out of sight.
    EXPECT_EQ(grid->CellRect(1, 4).top(), area.top());
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(StringGridTest, CopyPutsTheCurrentCellsTextOnTheClipboard) {
    grid->SetCell(2, 3, U("Хлеб"));
    grid->SetCurrentCell(2, 3);
    // Replaces whatever the clipboard held, so the check passes only if the copy really wrote to
    // it.
    QApplication::clipboard()->setText("before");
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), U("Хлеб"));
}

} // namespace
