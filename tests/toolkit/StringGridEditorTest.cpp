// The in-place editor.
#include "StringGridTesting.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

using namespace gridtest;

// Drives the grid's in-place editor with simulated keys and clicks, then reads the cells back. The
// fixture makes the grid editable and fills columns 0 to 6 of rows 0 to 9 with texts made of their
// own coordinates, so a write to a wrong cell shows up. A key sent to the grid opens the editor;
// later keys go to the editor itself, which the tests find as the focused widget.
class StringGridEditTest : public StringGridTest {
protected:
    void SetUp() override {
        StringGridTest::SetUp();
        grid->SetEditable(true);
        for (int c = 0; c < 7; ++c) {
            for (int r = 0; r < 10; ++r) {
                grid->SetCell(c, r, QString("%1:%2").arg(c).arg(r));
            }
        }
        // Tests that type without clicking first rely on this position, where the text is "2:3".
        grid->SetCurrentCell(2, 3);
    }

    // Looks the editor up afresh at each call and gives null when the focus is on anything but a
    // line edit, so callers check it before sending keys.
    QLineEdit* Editor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    // Expects the fixture's texts everywhere else, so a test that writes other cells cannot use
    // it.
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
    // End drops any selection and puts the cursor last, so the letter is appended: "2:3" becomes
    // "2:3ы".
    QTest::keyClick(Editor(), Qt::Key_End);
    uitest::TypeText(Editor(), U("ы"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    ExpectOnlyCellChanged(2, 3, U("2:3ы"));
}

TEST_F(StringGridEditTest, DoubleClickEditsTheClickedCell) {
    bool editorOpenAtDoubleClick = false;
    // Runs during the double click itself, so the flag tells whether the editor already had the
    // focus when the event was raised.
    grid->onDblClick = [&] { editorOpenAtDoubleClick = Editor() != nullptr; };
    uitest::DoubleClickCell(*grid, 4, 6);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(editorOpenAtDoubleClick);
    EXPECT_EQ(Editor()->selectedText(), "4:6");
    // The editor lies over its cell, without a frame of its own.
    EXPECT_EQ(Editor()->parentWidget(), grid->viewport());
    // CellRect counts from the grid's corner and the editor's geometry from the viewport's, hence
    // the shift by the viewport's position.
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
    ClickCell(*grid, 5, 5);
    // Had the closing editor written its own text after the event, the cell would read "w".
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
             g.SetCellSource([](int col, int row) -> std::optional<QString> {
                 return col == 2 && row == 3 ? std::optional<QString>("fresh") : std::nullopt;
             });
             // The source stays set once this case has run, so a case added after it would run
             // with the source in place.
             g.RewriteFromSource();
         }},
    };
    for (const RewriteCase& c : cases) {
        // Clears away "fresh" from the previous case, which could otherwise pass for this one's
        // result.
        grid->SetCell(2, 3, "old");
        uitest::TypeText(grid, "q");
        ASSERT_NE(Editor(), nullptr) << c.how;
        c.rewrite(*grid);
        EXPECT_EQ(Editor()->text(), "fresh") << c.how;
        QTest::keyClick(Editor(), Qt::Key_Return);
        // Closing must not bring back the "q" typed before the rewrite.
        EXPECT_EQ(grid->Cell(2, 3), "fresh") << c.how;
    }
}

TEST_F(StringGridEditTest, TabClosesTheEditorAndKeepsTheCell) {
    EventLog log(*grid);
    uitest::TypeText(grid, "t");
    // A QPointer turns null if closing deletes the editor, so the check below holds whether it is
    // deleted or just hidden.
    const QPointer<QLineEdit> editor = Editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->Cell(2, 3), "t");
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
}

} // namespace
