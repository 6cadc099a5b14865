/*
 * Drives the new position dialog with mouse and keyboard through the main window's command, then
 * checks the table, the grids, the recorded messages and the dialog's modal result. RunNew is the
 * common path: it registers a step for the modal window, starts the command, and the step answers
 * the dialog and closes it. The application has one dialog object, so its boxes and ticks carry
 * over from one opening to the next within a test. Several tests rely on that, because a number
 * box that is already filled opens locked. Expected texts are in Windows-1251 when compared with
 * the table and in Unicode when compared with widgets.
 */
#include "ListBuilder.h"
#include "MainWindowDriver.h"
#include "QtPrinters.h"
#include "UiDriver.h"
#include "goods/GoodsCommands.h"
#include "ledger/MainView.h"
#include "support/ProgramTest.h"

#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "goods/GoodsOps.h"
#include "goods/TFNewPoz.h"
#include "support/TestCases.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include "toolkit/GroupBox.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Found by argument lookup, so it stands beside nakladnye in the global namespace.
void PrintTo(const nakladnye& line, std::ostream* os) {
    *os << '{' << toolkit::FromCp1251(line.number).toStdString() << ", " << line.quantity << ", "
        << toolkit::FromCp1251(line.note).toStdString() << '}';
}

namespace {

using ::PrintTo;

// For comparisons with names, numbers and notes as the table stores them. The text must be
// representable in Windows-1251, since the result is dereferenced unchecked.
std::string Cp(const char* utf8) {
    return *toolkit::ToCp1251(U(utf8));
}

// Clicks into a box, selects what it holds and types over it.
void TypeOver(QWidget* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // Deleting first matters when text is empty: typing nothing over a selection would leave the
    // old content in the box.
    QTest::keyClick(box, Qt::Key_Delete);
    uitest::TypeText(box, text);
}

// ClickButton finds the two closing buttons by these captions, and DialogLayoutAndCaptions checks
// that BBOk and BBNo carry them.
const QString kOk = U("Все ОК!");
const QString kNo = U("Ну уж НЕТ");

// Sets up the whole program and adds the helpers for this command. AddDirectly changes only the
// table, so a test calls Refresh afterwards when it needs the grids to follow.
class NewPosition : public apptest::ProgramTest {
protected:
    TFNewPoz& dialog = *app.FNewPoz;

    // Runs "Новая запись"; `answer` drives the dialog once it is open and must close it.
    void RunNew(const std::function<void(TFNewPoz&)>& answer) {
        bool opened = false;
        // The step has to be registered before the command starts, because the command does not
        // return until the dialog is closed. Capturing the locals by reference is sound for the
        // same reason: the step runs while RunNew is still on the stack.
        uitest::WhenModal([&](QWidget* modal) {
            opened = modal == &dialog;
            if (!opened) {
                ADD_FAILURE() << "expected the new position dialog, got " << modal->objectName().toStdString();
                return;
            }
            answer(dialog);
        });
        form.goods->NNewClick();
        // Catches a command that returned without showing the dialog, in which case the checks
        // inside answer would have been skipped silently.
        EXPECT_TRUE(opened);
        EXPECT_FALSE(dialog.isVisible());
    }
    // Adds a position without the dialog. If receipt is given, it becomes the number of one
    // receipt line with quantity 1; otherwise the position has no lines.
    void AddDirectly(const char* name, const char* receipt = nullptr) {
        ListBuilder list(table);
        list.Position(name);
        if (receipt != nullptr) {
            list.Receipt(receipt, 1);
        }
    }
    void Refresh() {
        form.view->RefreshList();
        form.view->RefreshCurrent();
    }
    QStringList ListRow(int row) { return apptest::GridRow(*form.SSpisok, row); }
};

TEST_F(NewPosition, FirstUseOffersTheSearchTextUnlocked) {
    form.EPoisk->setFocus();
    uitest::TypeText(form.EPoisk, U("Сахар"));
    RunNew([&](TFNewPoz& d) {
        EXPECT_EQ(d.EName->text(), U("Сахар"));
        EXPECT_TRUE(d.ChNew->isChecked());
        EXPECT_FALSE(d.ChInd->isChecked());
        EXPECT_TRUE(d.ENak->isEnabled());
        EXPECT_TRUE(d.EPrim->isEnabled());
        EXPECT_EQ(d.ENak->text(), "");
        EXPECT_EQ(d.EPrim->text(), "");
        EXPECT_EQ(d.EKol->Value(), 0);
        // Focus may arrive only after the window has been activated, so the test waits for it
        // instead of checking once.
        EXPECT_TRUE(uitest::WaitFor([&] { return d.EName->hasFocus(); }));
        // "Добавить из поиска" fetches the search text again after the name was changed.
        TypeOver(d.EName, U("Соль"));
        uitest::ClickButton(&d, U("Добавить из поиска"));
        EXPECT_EQ(d.EName->text(), U("Сахар"));
        uitest::ClickButton(&d, kNo);
    });
    // The refusing button gives Abort, which is distinct from the Cancel that closing the window
    // gives.
    EXPECT_EQ(dialog.modalResult(), toolkit::ModalResult::Abort);
    EXPECT_EQ(table.itemCount(), 0);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(NewPosition, DialogLayoutAndCaptions) {
    EXPECT_EQ(dialog.objectName(), "FNewPoz");
    EXPECT_EQ(dialog.windowTitle(), U("Добавление новой позиции в список..."));
    EXPECT_EQ(dialog.size(), QSize(455, 284));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    struct GroupCase {
        GroupBox* group;
        const char* caption;
        QRect geometry;
    };
    for (const GroupCase& c : {GroupCase{dialog.GroupBox1, "Наименование", {6, 6, 443, 86}},
                               GroupCase{dialog.GroupBox2, "Номер накладной", {6, 92, 443, 62}},
                               GroupCase{dialog.GroupBox3, "Количество по накладной", {6, 154, 443, 46}},
                               GroupCase{dialog.GroupBox4, "Примечание к накладной", {6, 200, 443, 41}}}) {
        EXPECT_EQ(c.group->title(), U(c.caption));
        EXPECT_EQ(c.group->geometry(), c.geometry) << c.caption;
    }
    EXPECT_EQ(dialog.BBOk->text(), kOk);
    EXPECT_EQ(dialog.BBNo->text(), kNo);
    EXPECT_EQ(dialog.BBOk->geometry(), QRect(72, 248, 120, 25));
    EXPECT_EQ(dialog.BBNo->geometry(), QRect(280, 248, 120, 25));
    EXPECT_EQ(dialog.ChInd->text(), U("Без накладной"));
    EXPECT_EQ(dialog.ChNew->text(), U("Новая накладная"));

    // Tab goes through the controls in form order and wraps round.
    RunNew([&](TFNewPoz& d) {
        ASSERT_TRUE(uitest::WaitFor([&] { return d.EName->hasFocus(); }));
        // The walk starts with the focus in EName, so EName stands last: the tenth Tab has to wrap
        // round to it.
        const QWidget* expected[] = {d.Button1, d.Button2, d.ChInd, d.ENak, d.ChNew,
                                     d.EKol,    d.EPrim,   d.BBOk,  d.BBNo, d.EName};
        for (const QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // A control may hand the focus to a child widget, so the focus counts as reached when
            // it is on the control or inside it.
            EXPECT_TRUE(next->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == next)
                << next->objectName().toStdString();
        }
        uitest::ClickButton(&d, kNo);
    });
}

TEST_F(NewPosition, EnterAndEscapeDoNotCloseOnlyTheButtonsAndCloseBoxDo) {
    struct CloseCase {
        const char* what;
        std::function<void(TFNewPoz&)> close;
        toolkit::ModalResult result;
    };
    // Both ways out must leave the table empty, so the second case starts from the same state as
    // the first.
    const CloseCase cases[] = {
        {"Ну уж НЕТ", [](TFNewPoz& d) { uitest::ClickButton(&d, kNo); }, toolkit::ModalResult::Abort},
        {"close box", [](TFNewPoz& d) { d.close(); }, toolkit::ModalResult::Cancel},
    };
    uitest::TypeText(form.EPoisk, U("Сахар"));
    for (const CloseCase& c : cases) {
        RunNew([&](TFNewPoz& d) {
            for (QWidget* box : std::initializer_list<QWidget*>{d.EName, d.ENak, d.EKol, d.EPrim}) {
                QTest::mouseClick(box, Qt::LeftButton);
                QTest::keyClick(box, Qt::Key_Return);
                QTest::keyClick(box, Qt::Key_Escape);
                // Lets queued events run, so a close that was only posted by the key press would
                // take effect before the visibility check.
                QApplication::processEvents();
                EXPECT_TRUE(d.isVisible()) << box->objectName().toStdString();
            }
            c.close(d);
        });
        EXPECT_EQ(dialog.modalResult(), c.result) << c.what;
        EXPECT_EQ(table.itemCount(), 0) << c.what;
    }
}

// A keyboard user tabs to a button and presses Enter, as with any button of the system.
TEST_F(NewPosition, EnterPressesTheButtonThatHasTheFocus) {
    // Tabs are counted from the note box: one reaches the OK button and two reach the refusing
    // button.
    struct EnterCase {
        int tabsFromNote;
        toolkit::ModalResult result;
        int itemCount;
    };
    uitest::TypeText(form.EPoisk, U("Соль"));
    // The refusing case has to run first. An accepted position would leave the count at 1 and fill
    // the number box, so the next opening would have the note box disabled and unable to take the
    // focus.
    for (const EnterCase& c :
         {EnterCase{2, toolkit::ModalResult::Abort, 0}, EnterCase{1, toolkit::ModalResult::Ok, 1}}) {
        RunNew([&](TFNewPoz& d) {
            ASSERT_TRUE(uitest::WaitFor([&] { return d.EName->hasFocus(); }));
            d.EPrim->setFocus();
            for (int i = 0; i < c.tabsFromNote; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // If Enter did nothing, the dialog would stay open and the command would never return,
            // so the test records the failure and closes it by mouse.
            if (d.isVisible()) {
                ADD_FAILURE() << "Enter did not press the focused button";
                uitest::ClickButton(&d, kNo);
            }
        });
        EXPECT_EQ(dialog.modalResult(), c.result);
        EXPECT_EQ(table.itemCount(), c.itemCount);
    }
}

TEST_F(NewPosition, OkWithEmptyNumberAndNoteStoresTheReplacementsAndLocksTheNumber) {
    uitest::TypeText(form.EPoisk, U("Сахар"));
    RunNew([&](TFNewPoz& d) {
        QTest::mouseClick(d.EKol, Qt::LeftButton);
        QTest::keyClick(d.EKol, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.EKol, "10");
        uitest::ClickButton(&d, kOk);
    });
    ASSERT_EQ(table.itemCount(), 1);
    const zemb& p = table[0];
    EXPECT_EQ(p.name, Cp("Сахар"));
    ASSERT_EQ(p.receiptCount, 1);
    EXPECT_EQ(p.receipts[0], (nakladnye{Cp("Без номера"), 10, Cp("Нет")}));
    // The receipt of 10 appears in cells 2 and 5, while the cells with nothing to show are blank
    // rather than "0".
    EXPECT_EQ(ListRow(1), QStringList({"1", U("Сахар"), "10", "", "", "10", ""}));
    // The number replacement is written back into its box, but the note box stays empty. The
    // filled number box is what makes the next opening start locked.
    EXPECT_EQ(dialog.ENak->text(), U("Без номера"));
    EXPECT_EQ(dialog.EPrim->text(), "");
    EXPECT_TRUE(messages.texts.isEmpty());

    RunNew([&](TFNewPoz& d) {
        EXPECT_FALSE(d.ChNew->isChecked());
        EXPECT_FALSE(d.ENak->isEnabled());
        EXPECT_FALSE(d.EPrim->isEnabled());
        EXPECT_EQ(d.ENak->text(), U("Без номера"));
        // The quantity box is not reset between openings, so the next receipt also gets 10 unless
        // the user changes it.
        EXPECT_EQ(d.EKol->Value(), 10);
        // Ticking "Новая накладная" unlocks the boxes for this use.
        QTest::mouseClick(d.ChNew, Qt::LeftButton);
        EXPECT_TRUE(d.ENak->isEnabled());
        EXPECT_TRUE(d.EPrim->isEnabled());
        TypeOver(d.ENak, "N-7");
        TypeOver(d.EPrim, U("от склада"));
        uitest::ClickButton(&d, kOk);
    });
    ASSERT_EQ(table.itemCount(), 2);
    // Unticking nothing and typing only the two texts changes just those: the line has the new
    // number and note with the earlier quantity of 10.
    EXPECT_EQ(table[1].receipts[0], (nakladnye{"N-7", 10, Cp("от склада")}));

    // Locked on the last invoice: a third position goes in against the same number and note.
    RunNew([&](TFNewPoz& d) {
        EXPECT_FALSE(d.ENak->isEnabled());
        EXPECT_EQ(d.ENak->text(), "N-7");
        EXPECT_EQ(d.EPrim->text(), U("от склада"));
        uitest::ClickButton(&d, kOk);
    });
    ASSERT_EQ(table.itemCount(), 3);
    // Disabled boxes still supply their texts, so the third receipt equals the second in number,
    // quantity and note.
    EXPECT_EQ(table[2].receipts[0], table[1].receipts[0]);
}

TEST_F(NewPosition, WithoutInvoiceAddsNoReceiptAndKeepsTheInvoiceBoxes) {
    uitest::TypeText(form.EPoisk, U("Соль"));
    RunNew([&](TFNewPoz& d) {
        // The three invoice boxes are filled before "Без накладной" is ticked, to show that hiding
        // them neither stores nor clears what they hold.
        TypeOver(d.ENak, "N5");
        TypeOver(d.EKol, "7");
        TypeOver(d.EPrim, U("примечание"));
        QTest::mouseClick(d.ChInd, Qt::LeftButton);
        EXPECT_FALSE(d.GroupBox2->isVisible());
        EXPECT_FALSE(d.GroupBox3->isVisible());
        EXPECT_FALSE(d.GroupBox4->isVisible());
        EXPECT_TRUE(d.GroupBox1->isVisible());
        EXPECT_EQ(d.size(), QSize(455, 284));
        uitest::ClickButton(&d, kOk);
    });
    ASSERT_EQ(table.itemCount(), 1);
    EXPECT_EQ(table[0].receiptCount, 0);
    // The first line must equal a default one: a receipt count of 0 alone would not reveal texts
    // left behind in the record.
    EXPECT_EQ(table[0].receipts[0], nakladnye{});
    EXPECT_EQ(ListRow(1), QStringList({"1", U("Соль"), "", "", "", "", ""}));
    EXPECT_EQ(dialog.ENak->text(), "N5");
    EXPECT_EQ(dialog.EPrim->text(), U("примечание"));

    RunNew([&](TFNewPoz& d) {
        // Still ticked and hidden; the filled number box opens locked.
        EXPECT_TRUE(d.ChInd->isChecked());
        EXPECT_FALSE(d.GroupBox2->isVisible());
        EXPECT_FALSE(d.ChNew->isChecked());
        EXPECT_EQ(d.EKol->Value(), 7);
        // Unticking brings the groups back with their earlier contents, so OK now stores N5, 7 and
        // the note typed during the first opening.
        QTest::mouseClick(d.ChInd, Qt::LeftButton);
        EXPECT_TRUE(d.GroupBox2->isVisible());
        EXPECT_TRUE(d.GroupBox3->isVisible());
        EXPECT_TRUE(d.GroupBox4->isVisible());
        uitest::ClickButton(&d, kOk);
    });
    ASSERT_EQ(table.itemCount(), 2);
    EXPECT_EQ(table[1].receipts[0], (nakladnye{"N5", 7, Cp("примечание")}));
}

struct NameCase {
    const char* name;
    bool added;
};

class NewPositionName : public NewPosition, public testing::WithParamInterface<NameCase> {};

// One position named "old" is there beforehand, which makes the "old" case a duplicate. RunNew
// also checks that the dialog is closed afterwards, so a refused name closes it too instead of
// keeping it open for correction.
TEST_P(NewPositionName, OnlyAnEmptyNameIsRefused) {
    const NameCase& c = GetParam();
    AddDirectly("old");
    Refresh();
    RunNew([&](TFNewPoz& d) {
        TypeOver(d.EName, U(c.name));
        uitest::ClickButton(&d, kOk);
    });
    if (c.added) {
        EXPECT_TRUE(messages.texts.isEmpty());
        ASSERT_EQ(table.itemCount(), 2);
        EXPECT_EQ(table[1].name, Cp(c.name));
        // The replacement in the number box shows that the add went through; after a refusal the
        // box is left as it was.
        EXPECT_EQ(dialog.ENak->text(), U("Без номера"));
    } else {
        EXPECT_EQ(messages.texts, QStringList{U("Позиции без наименования не может быть!")});
        EXPECT_EQ(table.itemCount(), 1);
        EXPECT_TRUE(table[1].IsEmpty());
        // One header row plus the single position that was there before.
        EXPECT_EQ(form.SSpisok->RowCount(), 2);
        // The number box stays empty, so the next opening is unlocked again.
        EXPECT_EQ(dialog.ENak->text(), "");
    }
}

// Blanks and a name already in the list are both accepted; only a text of no characters is
// refused.
INSTANTIATE_TEST_SUITE_P(Goods, NewPositionName,
                         testing::Values(NameCase{"", false}, NameCase{"   ", true}, NameCase{"old", true}));

struct QuantityCase {
    const char* typed;
    int32_t stored;
    const char* stockCell;
};

// GoogleTest finds this by argument lookup and prints the typed text, in place of a raw dump of
// the structure, when it reports a case.
void PrintTo(const QuantityCase& c, std::ostream* os) {
    *os << '"' << c.typed << '"';
}

class NewPositionQuantity : public NewPosition, public testing::WithParamInterface<QuantityCase> {};

TEST_P(NewPositionQuantity, StoresTheWholeNumberTyped) {
    const QuantityCase& c = GetParam();
    uitest::TypeText(form.EPoisk, U("Мука"));
    RunNew([&](TFNewPoz& d) {
        QTest::mouseClick(d.EKol, Qt::LeftButton);
        QTest::keyClick(d.EKol, Qt::Key_A, Qt::ControlModifier);
        // The box is emptied first, so that the case with nothing typed tests an empty quantity
        // and not the value that was there.
        QTest::keyClick(d.EKol, Qt::Key_Delete);
        QTest::keyClicks(d.EKol, c.typed);
        uitest::ClickButton(&d, kOk);
    });
    ASSERT_EQ(table.itemCount(), 1);
    EXPECT_EQ(table[0].receipts[0].quantity, c.stored);
    EXPECT_EQ(form.SSpisok->Cell(2, 1), c.stockCell);
    EXPECT_EQ(form.SSpisok->Cell(5, 1), c.stockCell);
}

// Letters and an empty box both end as 0, which the grid shows as a blank cell, while -3 is stored
// and shown with its sign.
INSTANTIATE_TEST_SUITE_P(Goods, NewPositionQuantity,
                         testing::Values(QuantityCase{"-3", -3, "-3"}, QuantityCase{"10", 10, "10"},
                                         QuantityCase{"abc", 0, ""}, QuantityCase{"", 0, ""}));

TEST_F(NewPosition, FirstPositionOfAnEmptyListBecomesRowOneAndCurrent) {
    uitest::TypeText(form.EPoisk, U("Сахар"));
    RunNew([&](TFNewPoz& d) {
        TypeOver(d.EKol, "4");
        TypeOver(d.EPrim, U("первая"));
        uitest::ClickButton(&d, kOk);
    });
    // Row 0 is the header, so grid row 1 corresponds to position index 0.
    EXPECT_EQ(form.SSpisok->Row(), 1);
    EXPECT_EQ(form.SSpisok->RowCount(), 2);
    EXPECT_EQ(form.view->CurrentIndex(), 0);
    // The views show the new position.
    EXPECT_EQ(form.SPostupleniy->Cell(1, 1), U("Без номера"));
    EXPECT_EQ(form.SPostupleniy->Cell(2, 1), "4");
}

TEST_F(NewPosition, CurrentRowStaysWhenAddingToAListOfFive) {
    const char* names[] = {"a", "b", "c", "d", "e"};
    for (const char* name : names) {
        // Each position's receipt number is its own name, so the receipts grid reveals which
        // position is current: "b" for row 2.
        AddDirectly(name, name);
    }
    Refresh();
    form.SSpisok->SetRow(2);
    uitest::TypeText(form.EPoisk, U("Новая"));
    RunNew([&](TFNewPoz& d) { uitest::ClickButton(&d, kOk); });
    ASSERT_EQ(table.itemCount(), 6);
    // Six positions and the header. The new one is at row 6, yet the selection and the receipts
    // grid stay on row 2.
    EXPECT_EQ(form.SSpisok->RowCount(), 7);
    EXPECT_EQ(form.SSpisok->Row(), 2);
    EXPECT_EQ(form.SSpisok->Cell(1, 6), U("Новая"));
    EXPECT_EQ(form.SSpisok->Cell(1, 2), "b");
    EXPECT_EQ(form.SPostupleniy->Cell(1, 1), "b");
}

TEST_F(NewPosition, AddFromListTakesTheNameCellAsShownWithTypedText) {
    AddDirectly("a");
    AddDirectly("b");
    Refresh();
    form.activateWindow();
    ASSERT_TRUE(uitest::WaitFor([&] { return QApplication::activeWindow() == &form; }));
    // The user types over the name cell in place; no command stores that text.
    StringGrid& grid = *form.SSpisok;
    uitest::DoubleClickCell(grid, 1, 2);
    ASSERT_EQ(grid.Row(), 2);
    QWidget* editor = QApplication::focusWidget();
    // The double click must have opened an editor inside the cell. If the focus were still on the
    // grid, the keys below would go to the grid itself.
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, &grid);
    // Ctrl+A in the main window is the search box's focus key, so the cell's text is selected by Home, Shift+End.
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
    uitest::TypeText(editor, U("Чай зелёный"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Only the grid cell has changed so far; the table still holds "b" for this position, as the
    // end of the test confirms.
    ASSERT_EQ(grid.Cell(1, 2), U("Чай зелёный"));

    uitest::TypeText(form.EPoisk, U("поиск"));
    RunNew([&](TFNewPoz& d) {
        EXPECT_EQ(d.EName->text(), U("поиск"));
        // Replaces the name taken from the search box with the text of the current row's name
        // cell, as it now stands in the grid.
        uitest::ClickButton(&d, U("Добавить из списка"));
        EXPECT_EQ(d.EName->text(), U("Чай зелёный"));
        uitest::ClickButton(&d, kOk);
    });
    ASSERT_EQ(table.itemCount(), 3);
    EXPECT_EQ(table[2].name, Cp("Чай зелёный"));
    // The refresh puts the stored name back into the edited cell.
    EXPECT_EQ(grid.Cell(1, 2), "b");
    EXPECT_EQ(table[1].name, "b");
}

TEST_F(NewPosition, FullTableRefusesBeforeTheDialogOpens) {
    // Fills all but one record, so the dialog can still be used once and its OK takes the last
    // free place.
    for (int i = 0; i < kMaxItems - 1; ++i) {
        AddDirectly("p");
    }
    Refresh();
    uitest::TypeText(form.EPoisk, U("Последняя"));
    RunNew([&](TFNewPoz& d) { uitest::ClickButton(&d, kOk); });
    ASSERT_EQ(table.itemCount(), kMaxItems);
    EXPECT_EQ(table[kMaxItems - 1].name, Cp("Последняя"));
    EXPECT_EQ(form.SSpisok->RowCount(), kMaxItems + 1);
    EXPECT_TRUE(messages.texts.isEmpty());

    bool dialogOpened = false;
    // Any modal window that opens now must be the message, never the dialog.
    uitest::WhenModal([&](QWidget* modal) {
        dialogOpened = modal == &dialog;
        // If the dialog did open, it is closed here so that the command can return and the test
        // can fail instead of hanging.
        if (dialogOpened) {
            uitest::ClickButton(modal, kNo);
        }
    });
    form.goods->NNewClick();
    // The step refers to a local variable of this test and may still be waiting, so it must not be
    // left for a later modal window.
    uitest::ClearModalSteps();
    EXPECT_FALSE(dialogOpened);
    EXPECT_EQ(messages.texts, QStringList{U("Список полон: 1500 позиций. :-((")});
    EXPECT_EQ(table.itemCount(), kMaxItems);
}

// Each box says at once, beside it, why it refused or cut what was typed; what it took stays.
TEST_F(NewPosition, TextBoxesKeepToWhatTheListCanHold) {
    uitest::BoxNoteLog notes;
    RunNew([&](TFNewPoz& d) {
        for (QLineEdit* box : {d.EName, d.ENak, d.EPrim}) {
            const std::string name = box->objectName().toStdString();
            TypeOver(box, U("Чай"));
            uitest::TypeText(box, U("中€"));
            // Characters are judged one by one: "中" is refused with one note, while "€" is kept
            // because Windows-1251 has it.
            EXPECT_EQ(box->text(), U("Чай€")) << name;
            ASSERT_EQ(notes.texts.size(), 1) << name;
            EXPECT_EQ(notes.texts.constLast(), U("Символ «中» не хранится в списке")) << name;
            EXPECT_EQ(notes.boxes.constLast(), box) << name;
            EXPECT_TRUE(QToolTip::isVisible());
            QTest::keyClicks(box, QString(300, QLatin1Char('x')));
            EXPECT_EQ(box->text().size(), 255) << name;
            // One note for each key past the end.
            EXPECT_EQ(notes.texts.size(), 1 + 4 + 300 - 255) << name;
            EXPECT_EQ(notes.texts.constLast(), U("Не больше 255 знаков")) << name;
            EXPECT_EQ(notes.boxes.constLast(), box) << name;
            // The log is shared by the three boxes, so it is cleared for the next one to count
            // from zero again.
            notes.texts.clear();
        }
        uitest::ClickButton(&d, kNo);
    });
}

// A paste the name box refuses is said there; the empty name it leaves is then refused as before.
TEST_F(NewPosition, RefusedPasteIntoTheNameIsSaidAtTheBox) {
    const uitest::BoxNoteLog notes;
    RunNew([&](TFNewPoz& d) {
        TypeOver(d.EName, QString());
        QApplication::clipboard()->setText(U("Чай 😀"));
        QTest::keyClick(d.EName, Qt::Key_V, Qt::ControlModifier);
        // The paste is refused as a whole: "Чай " would fit by itself, but none of it is inserted.
        EXPECT_EQ(d.EName->text(), QString());
        // The emoji takes two UTF-16 units, yet the note names it as one character.
        EXPECT_EQ(notes.texts, QStringList{U("Символ «😀» не хранится в списке")});
        uitest::ClickButton(&d, kOk);
    });
    // The box note and the message are separate: the paste gives the note at once, and OK on the
    // empty name gives the message.
    EXPECT_EQ(messages.texts, QStringList{U("Позиции без наименования не может быть!")});
    EXPECT_EQ(table.itemCount(), 0);
}

TEST_F(NewPosition, SearchTextWithACharacterTheListCannotHoldIsRefused) {
    // The search box takes any text; the name copied from it is checked when it is stored, and the name box
    // says nothing of a text the program put there.
    const uitest::BoxNoteLog notes;
    uitest::TypeText(form.EPoisk, U("Чай 中"));
    RunNew([&](TFNewPoz& d) {
        EXPECT_EQ(d.EName->text(), U("Чай 中"));
        uitest::ClickButton(&d, kOk);
    });
    // The refusal comes with OK and not when the dialog opens, and it has its own message,
    // different from the one for an empty name.
    EXPECT_EQ(messages.texts, QStringList{U("В тексте есть символ, который в список не записать... :-((")});
    EXPECT_EQ(table.itemCount(), 0);
    EXPECT_EQ(notes.texts, QStringList());
}

} // namespace
