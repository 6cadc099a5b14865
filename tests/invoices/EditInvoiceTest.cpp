/*
 * Presses the remove and edit keys in the invoice window and works the question and the edit
 * dialog that open, once for receipts and once for dispatches. Press hands the open modal window
 * to a callback, which checks it and closes it; the test then reads the result from the table, the
 * grid and the note box. Tables are filled directly and then shown with Refresh. Row 0 of the grid
 * is its header, so a line's row is one more than its index.
 */
#include "InvoiceWindows.h"
#include "ledger/MainView.h"

#include "app/TFExit.h"
#include "invoices/TFRedNakl.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

const QString kConfirm = QString::fromUtf8("Стопудово!");
const QString kDecline = QString::fromUtf8("Не совсем");

class DeleteAndEdit : public ByKind {
protected:
    // Bound while the fixture is being built, so the windows must already exist by then.
    TFRedNakl& dialog = *app.FRedNakl;
    TFExit& question = *app.FExit;

    // Three lines of the kind on the first position, one on the second, and one of the other kind.
    void ThreeLines() {
        // Letter and quantity go together, A 1, B 2, C 3, so a check can work out a line's
        // quantity from its number. The number A comes back under the other kind and on the second
        // position, where a change to the wrong place would show.
        list.Position("Хлеб")
            .Line(k.kind, "A", 1, "a")
            .Line(k.kind, "B", 2, "b")
            .Line(k.kind, "C", 3, "c")
            .Line(Other(k.kind), "A", 9, "other")
            .Position("Соль")
            .Line(k.kind, "A", 4, "a");
        Refresh();
    }
    void Delete(const QString& answer) {
        Press(k.remove, [&](QWidget* modal) {
            EXPECT_EQ(modal, &question);
            EXPECT_EQ(question.windowTitle(), U("Вы уверены, что хотите удалить накладную?"));
            uitest::ClickButton(modal, answer);
        });
    }
    // Read from the table and not from the grid, so it shows what is stored, in line order.
    QStringList Numbers() {
        QStringList numbers;
        for (int j = 0; j < Count(0, k.kind); ++j) {
            numbers << toolkit::FromCp1251(Line(0, k.kind, j).number);
        }
        return numbers;
    }
};

INSTANTIATE_TEST_SUITE_P(Invoices, DeleteAndEdit, testing::Values(kReceipts, kDispatches), CaseName());

// A position with lines of the other kind only, and the empty list, refuse before any question or dialog.
TEST_P(DeleteAndEdit, NoLineOfTheKindRefusesBeforeAnything) {
    for (Qt::Key key : {k.remove, k.edit}) {
        EXPECT_EQ(Press(key), nullptr);
    }
    list.Position("Хлеб").Line(Other(k.kind), "1", 1);
    Refresh();
    const zemb before = table[0];
    for (Qt::Key key : {k.remove, k.edit}) {
        EXPECT_EQ(Press(key), nullptr);
    }
    // Two keys, each pressed on the empty list and on the position with the other kind only, make
    // four refusals.
    EXPECT_EQ(messages.texts, QStringList(4, U(kNoOperation)));
    EXPECT_EQ(table[0], before);
}

// current and currentAfter are grid rows, counted from 1, while left holds the numbers that stay
// in the table.
struct DeleteCase {
    std::string name;
    int current;
    QStringList left;
    int currentAfter;
};

class DeleteLine : public DeleteAndEdit {};

TEST_P(DeleteLine, ClosesTheGapAndKeepsTheCurrentRowInPlace) {
    // Removing row 2 of three leaves row 2 current, now showing C. Removing row 3 leaves no such
    // line, so the row above becomes current.
    const DeleteCase cases[] = {{"middle", 2, {"A", "C"}, 2}, {"last", 3, {"A", "B"}, 2}, {"first", 1, {"B", "C"}, 1}};
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one window, so the table is emptied before each is set up.
        table.Clear();
        ThreeLines();
        uitest::ClickCell(Grid(), 1, c.current);
        Delete(kConfirm);
        EXPECT_EQ(Numbers(), c.left);
        EXPECT_EQ(Grid().RowCount(), 3);
        EXPECT_EQ(Grid().Row(), c.currentAfter);
        const nakladnye& current = Line(0, k.kind, c.currentAfter - 1);
        EXPECT_EQ(form.view->NoteMemo(k.kind)->toPlainText(), toolkit::FromCp1251(current.note));
        // Each line kept its quantity; the other position and the other kind are untouched.
        EXPECT_EQ(current.quantity, current.number[0] - 'A' + 1);
        EXPECT_EQ(Count(1, k.kind), 1);
        EXPECT_EQ(Count(0, Other(k.kind)), 1);
    }
}

TEST_P(DeleteLine, TheOnlyLineLeavesTwoRowsWithTheNumberOne) {
    list.Position("Хлеб").Line(k.kind, "A", 5, "a");
    Refresh();
    Delete(kConfirm);
    EXPECT_EQ(Count(0, k.kind), 0);
    EXPECT_EQ(LinesOf(table[0], k.kind).lines[0], nakladnye{});
    // The grid keeps one row under the header even without lines, and it holds just the number 1.
    EXPECT_EQ(Grid().RowCount(), 2);
    EXPECT_EQ(apptest::GridRow(Grid(), 1), (QStringList{"1", "", ""}));
    EXPECT_EQ(form.view->NoteMemo(k.kind)->toPlainText(), "");
    // mid(2) skips the row number and the name; with its only line gone the position has no
    // figures left to show.
    EXPECT_EQ(apptest::GridRow(*form.SSpisok, 1).mid(2), (QStringList{"", "", "", "", ""}));
}

TEST_P(DeleteLine, DeclinedOrClosedQuestionChangesNothing) {
    ThreeLines();
    const zemb before = table[0];
    Delete(kDecline);
    Press(k.remove, [&](QWidget* modal) { uitest::CloseByCloseBox(modal); });
    EXPECT_EQ(table[0], before);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(DeleteLine, OneOfThirtyLeavesTwentyNine) {
    list.Position("Хлеб");
    for (int j = 0; j < kMaxLines; ++j) {
        list.Line(k.kind, std::to_string(j).c_str(), j);
    }
    list.Line(Other(k.kind), "x", 1);
    Refresh();
    // Scrolled down to the last line as the user drags the scroll bar.
    QScrollBar* scroll = Grid().verticalScrollBar();
    scroll->setValue(scroll->maximum());
    uitest::ClickCell(Grid(), 1, 30);
    // A click that missed would delete some other line, and the count below would still be 29.
    ASSERT_EQ(Grid().Row(), 30);
    Delete(kConfirm);
    EXPECT_EQ(Count(0, k.kind), 29);
    EXPECT_EQ(Line(0, k.kind, 28).number, "28");
    EXPECT_EQ(Count(0, Other(k.kind)), 1);
}

INSTANTIATE_TEST_SUITE_P(Invoices, DeleteLine, testing::Values(kReceipts, kDispatches), CaseName());

class EditLine : public DeleteAndEdit {};

INSTANTIATE_TEST_SUITE_P(Invoices, EditLine, testing::Values(kReceipts, kDispatches), CaseName());

TEST_P(EditLine, OpensFilledFromTheCurrentLineAndChangesOnlyIt) {
    ThreeLines();
    uitest::ClickCell(Grid(), 1, 2);
    Press(k.edit, [&](QWidget* modal) {
        EXPECT_EQ(modal, &dialog);
        EXPECT_EQ(dialog.windowTitle(), U(k.editCaption));
        // Focus arrives with the event loop, so it is waited for.
        EXPECT_TRUE(uitest::WaitFor([&] { return dialog.EName->hasFocus(); }));
        EXPECT_EQ(dialog.EName->selectedText(), "B");
        EXPECT_EQ(dialog.EKol->Value(), 2);
        EXPECT_EQ(dialog.EPrim->text(), "b");
        EXPECT_FALSE(dialog.ChInd->isChecked());
        // Typed straight in, without TypeOver: the selection checked above is what makes A replace
        // B.
        uitest::TypeText(dialog.EName, "A");
        TypeOver(dialog.EKol, "-5");
        TypeOver(dialog.EPrim, "");
        uitest::ClickButton(&dialog, kOk);
    });
    // Texts are stored as they stand: the empty note stays empty.
    EXPECT_EQ(Line(0, k.kind, 1), (nakladnye{"A", -5, ""}));
    // The first line already bears the number A, and with the box unticked it must not be touched.
    EXPECT_EQ(Line(0, k.kind, 0), (nakladnye{"A", 1, "a"}));
    EXPECT_EQ(Line(1, k.kind, 0), (nakladnye{"A", 4, "a"}));
    EXPECT_EQ(apptest::GridRow(Grid(), 2), (QStringList{"2", "A", "-5"}));
    EXPECT_EQ(form.view->NoteMemo(k.kind)->toPlainText(), "");

    // An empty number is stored empty too, and its cell shows nothing.
    Press(k.edit, [&](QWidget*) {
        TypeOver(dialog.EName, "");
        uitest::ClickButton(&dialog, kOk);
    });
    EXPECT_EQ(Line(0, k.kind, 1).number, "");
    EXPECT_EQ(apptest::GridRow(Grid(), 2), (QStringList{"2", "", "-5"}));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(EditLine, ForTheWholeListRenamesTheInvoiceOfThatKind) {
    ThreeLines();
    // No row was clicked, so the current line is the first, A. Its old number picks the lines to
    // rename: the A on both positions changes number and note but keeps its quantity, 1 and 4.
    Press(k.edit, [&](QWidget*) {
        TypeOver(dialog.EName, "A-2");
        TypeOver(dialog.EPrim, U("новое"));
        QTest::mouseClick(dialog.ChInd, Qt::LeftButton);
        uitest::ClickButton(&dialog, kOk);
    });
    EXPECT_EQ(Line(0, k.kind, 0), (nakladnye{"A-2", 1, Cp("новое")}));
    EXPECT_EQ(Line(1, k.kind, 0), (nakladnye{"A-2", 4, Cp("новое")}));
    EXPECT_EQ(Line(0, k.kind, 1), (nakladnye{"B", 2, "b"}));
    EXPECT_EQ(Line(0, Other(k.kind), 0), (nakladnye{"A", 9, "other"}));
}

TEST_P(EditLine, RefusingChangesNothingAndTheNextUseStartsAfresh) {
    ThreeLines();
    const zemb before = table[0];
    const std::function<void()> refusals[] = {[&] { uitest::ClickButton(&dialog, kNo); },
                                              [&] { uitest::CloseByCloseBox(&dialog); }};
    for (const auto& refuse : refusals) {
        Press(k.edit, [&](QWidget*) {
            // Each use starts from the line, whatever the last use left ticked.
            EXPECT_FALSE(dialog.ChInd->isChecked());
            EXPECT_EQ(dialog.EName->text(), "A");
            TypeOver(dialog.EName, "Z");
            TypeOver(dialog.EKol, "99");
            // Ticked just before refusing, so the check at the next opening would catch a tick
            // that stayed.
            QTest::mouseClick(dialog.ChInd, Qt::LeftButton);
            refuse();
        });
        EXPECT_EQ(table[0], before);
    }
    // A third opening, since the loop's checks come before its refusal and would not see what the
    // close box left behind.
    Press(k.edit, [&](QWidget*) {
        EXPECT_FALSE(dialog.ChInd->isChecked());
        EXPECT_EQ(dialog.EName->text(), "A");
        EXPECT_EQ(dialog.EKol->Value(), 1);
        uitest::ClickButton(&dialog, kNo);
    });
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(EditLine, EnterAndEscapeInTheBoxesCloseNothing) {
    ThreeLines();
    Press(k.edit, [&](QWidget*) {
        for (QWidget* box : std::initializer_list<QWidget*>{dialog.EName, dialog.EKol, dialog.EPrim, dialog.ChInd}) {
            QTest::mouseClick(box, Qt::LeftButton);
            // Sent to the widget that has the focus, since a composite box may pass it to an inner
            // editor.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            // A close that was only queued must happen before the check.
            QApplication::processEvents();
            EXPECT_TRUE(dialog.isVisible()) << box->objectName().toStdString();
        }
        uitest::ClickButton(&dialog, kNo);
    });
}

} // namespace
