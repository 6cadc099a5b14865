/*
 * Adds invoice lines through the new-invoice dialog, opened by shortcut, main menu or popup menu,
 * and checks what reaches the table, the grids and the boxes. The dialogs are kept by the
 * application and hold their text between openings, so a box can be read after closing and an
 * entry shows up again at the next use. NewInvoice runs its cases for receipts and for dispatches,
 * while LastReceipt follows the invoice text that passes between this dialog and the new-position
 * dialog. The remaining tests pin layout, tab order and text limits, partly for the editing dialog
 * too.
 */
#include "InvoiceWindows.h"
#include "ledger/MainView.h"

#include "goods/TFNewPoz.h"
#include "invoices/TFNewPost.h"
#include "invoices/TFRedNakl.h"
#include "ledger/TFPrimName.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"

#include "toolkit/GroupBox.h"
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <vector>

namespace {

class NewInvoice : public ByKind {
protected:
    // Both kinds share this dialog; the caption tells which command opened it.
    TFNewPost& dialog = *app.FNewPost;

    // Opens the dialog by the command's shortcut, types the three boxes and confirms.
    void Add(const char* number, const char* quantity, const char* note) {
        // Each box is overwritten even when the new text is empty, because the dialog still holds
        // the text of its last use.
        Press(k.add, [&](QWidget*) {
            TypeOver(dialog.EName, U(number));
            TypeOver(dialog.EKol, U(quantity));
            TypeOver(dialog.EPrim, U(note));
            uitest::ClickButton(&dialog, kOk);
        });
    }
};

INSTANTIATE_TEST_SUITE_P(Invoices, NewInvoice, testing::Values(kReceipts, kDispatches), CaseName());

TEST_P(NewInvoice, EmptyListRefusesBeforeTheDialog) {
    EXPECT_EQ(Press(k.add), nullptr);
    EXPECT_EQ(messages.texts, QStringList{U(kNoOperation)});
    EXPECT_FALSE(dialog.isVisible());
    // Slot 0 of the table can be read with no positions in the list; it must still be empty after
    // the refusal.
    EXPECT_TRUE(table[0].IsEmpty());
}

TEST_P(NewInvoice, ThirtyFirstLineIsRefusedBeforeTheDialogPerKind) {
    list.Position("Хлеб");
    for (int j = 0; j < kMaxLines; ++j) {
        list.Line(k.kind, std::to_string(j).c_str(), 1);
    }
    Refresh();
    const zemb before = table[0];
    // A null result means that no dialog opened: the limit is checked before the user can type
    // anything.
    EXPECT_EQ(Press(k.add), nullptr);
    EXPECT_EQ(messages.texts, QStringList{U("У позиции уже 30 накладных, больше нельзя... :-((")});
    EXPECT_EQ(table[0], before);

    // The other kind still has room.
    const KindCase& other = k.kind == LineKind::Receipt ? kDispatches : kReceipts;
    // The limit counts each kind by itself, so a position full of receipts still takes a dispatch.
    // The boxes are left as they are and only confirmed.
    Press(other.add, [&](QWidget*) { uitest::ClickButton(&dialog, kOk); });
    EXPECT_EQ(Count(0, other.kind), 1);
    EXPECT_EQ(Count(0, k.kind), kMaxLines);
}

TEST_P(NewInvoice, AddsTheTypedLineAfterTheOthersAndKeepsTheCurrentRow) {
    list.Position("Хлеб", 3).Line(k.kind, "1", 4, "первая").Position("Соль");
    Refresh();
    Press(k.add, [&](QWidget* modal) {
        EXPECT_EQ(modal, &dialog);
        EXPECT_EQ(dialog.windowTitle(), U(k.addCaption));
        EXPECT_TRUE(uitest::WaitFor([&] { return dialog.EName->hasFocus(); }));
        TypeOver(dialog.EName, U("15"));
        TypeOver(dialog.EKol, U("10"));
        TypeOver(dialog.EPrim, U("срочно"));
        uitest::ClickButton(&dialog, kOk);
    });
    EXPECT_TRUE(messages.texts.isEmpty());
    // The count is asserted before the line at index 1 is read, so a line that was not added ends
    // the test here.
    ASSERT_EQ(Count(0, k.kind), 2);
    EXPECT_EQ(Line(0, k.kind, 1), (nakladnye{"15", 10, Cp("срочно")}));
    EXPECT_EQ(Count(0, Other(k.kind)), 0);

    EXPECT_EQ(apptest::GridRow(Grid(), 2), (QStringList{"2", "15", "10"}));
    // The current row stays on the first line after the addition, which is why the memo still
    // shows "первая".
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(form.view->NoteMemo(k.kind)->toPlainText(), U("первая"));
    // Received or dispatched, and what is left in stock: a dispatch beyond the stock goes negative.
    const QStringList row = apptest::GridRow(*form.SSpisok, 1);
    if (k.kind == LineKind::Receipt) {
        // The position starts with 3, so receipts of 4 and 10 leave 3 + 4 + 10 = 17, with 14
        // received in all.
        EXPECT_EQ(row.mid(2, 5), (QStringList{"17", "3", "", "14", ""}));
    } else {
        // Dispatches of 4 and 10 leave 3 - 4 - 10 = -11, with 14 dispatched; the total moves to
        // the last of these cells.
        EXPECT_EQ(row.mid(2, 5), (QStringList{"-11", "3", "", "", "14"}));
    }

    // The boxes keep the line for the next use, each with its whole text selected: typing replaces it.
    Press(k.add, [&](QWidget*) {
        EXPECT_TRUE(uitest::WaitFor([&] { return dialog.EName->hasFocus(); }));
        EXPECT_EQ(dialog.EName->text(), "15");
        EXPECT_EQ(dialog.EName->selectedText(), "15");
        EXPECT_EQ(dialog.EKol->Value(), 10);
        EXPECT_EQ(dialog.EPrim->text(), U("срочно"));
        // Typed without clicking first, since a click into the box would drop the selection and
        // the text would be inserted instead of replacing "15".
        uitest::TypeText(dialog.EName, "16");
        uitest::ClickButton(&dialog, kOk);
    });
    // Only the number was typed anew; the quantity 10 and the note come from the previous use.
    EXPECT_EQ(Line(0, k.kind, 2), (nakladnye{"16", 10, Cp("срочно")}));
}

TEST_P(NewInvoice, FirstLineBecomesCurrentAndShowsItsNote) {
    list.Position("Хлеб");
    Refresh();
    Add("1", "0", "первая");
    // With no line before it there is no current row to keep, so the new line takes row 1 and its
    // note is shown.
    EXPECT_EQ(Grid().Row(), 1);
    // A quantity of 0 is stored and counted, and shows as an empty cell.
    EXPECT_EQ(apptest::GridRow(Grid(), 1), (QStringList{"1", "1", ""}));
    EXPECT_EQ(form.view->NoteMemo(k.kind)->toPlainText(), U("первая"));
}

TEST_P(NewInvoice, EmptyBoxesStoreTheReplacementsAndShowThemNextTime) {
    list.Position("Хлеб");
    Refresh();
    Add("", "5", "");
    // The table holds its texts in Windows-1251, so Cyrillic expectations go through Cp, while the
    // boxes below are compared as Unicode.
    EXPECT_EQ(Line(0, k.kind, 0), (nakladnye{Cp("Без номера"), 5, Cp("Нет")}));
    EXPECT_EQ(dialog.EName->text(), U("Без номера"));
    EXPECT_EQ(dialog.EPrim->text(), U("Нет"));
    // Blanks are not empty: they are stored as typed.
    Add(" ", "1", "  ");
    EXPECT_EQ(Line(0, k.kind, 1), (nakladnye{" ", 1, "  "}));
}

TEST_P(NewInvoice, RefusedDialogKeepsWhatWasTypedAndChangesNothing) {
    list.Position("Хлеб");
    Refresh();
    const std::function<void()> refusals[] = {[&] { uitest::ClickButton(&dialog, kNo); },
                                              [&] { uitest::CloseByCloseBox(&dialog); }};
    for (const auto& refuse : refusals) {
        Press(k.add, [&](QWidget*) {
            TypeOver(dialog.EName, "");
            TypeOver(dialog.EKol, "7");
            TypeOver(dialog.EPrim, U("набрано"));
            refuse();
        });
        EXPECT_EQ(Count(0, k.kind), 0);
        // The empty number stays empty here: the replacement "Без номера" is put in on confirming,
        // not on refusing.
        EXPECT_EQ(dialog.EName->text(), "");
        EXPECT_EQ(dialog.EPrim->text(), U("набрано"));
        EXPECT_EQ(dialog.EKol->Value(), 7);
    }
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(NewInvoice, EnterAndEscapeInTheBoxesCloseNothingEnterOnAButtonPressesIt) {
    list.Position("Хлеб");
    Refresh();
    struct EnterCase {
        int tabsFromNote;
        int lines;
    };
    // One Tab from the note reaches "Все ОК!", two "Ну уж НЕТ".
    for (const EnterCase& c : {EnterCase{2, 0}, EnterCase{1, 1}}) {
        Press(k.add, [&](QWidget*) {
            // The keys go to the focus widget and not to `box`, since a compound box may pass the
            // focus to an inner editor. The loop ends in the note, where the Tabs below begin to
            // count.
            for (QWidget* box : std::initializer_list<QWidget*>{dialog.EName, dialog.EKol, dialog.EPrim}) {
                QTest::mouseClick(box, Qt::LeftButton);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QApplication::processEvents();
                EXPECT_TRUE(dialog.isVisible()) << box->objectName().toStdString();
            }
            for (int i = 0; i < c.tabsFromNote; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // A dialog still open is refused with the button, so that the callback closes it even
            // after a failure.
            if (dialog.isVisible()) {
                ADD_FAILURE() << "Enter did not press the focused button";
                uitest::ClickButton(&dialog, kNo);
            }
        });
        EXPECT_EQ(Count(0, k.kind), c.lines);
    }
}

TEST_P(NewInvoice, MenuItemsRunTheCommandToo) {
    list.Position("Хлеб");
    Refresh();
    // The step is registered before the menu item is chosen, because choosing it opens the modal
    // dialog. The wait afterwards allows for a command that starts only after the menu has closed.
    uitest::WhenModal([&](QWidget*) { uitest::ClickButton(&dialog, kOk); });
    apptest::ChooseMenuItem(app, k.kind == LineKind::Receipt ? "N23" : "N30");
    EXPECT_TRUE(uitest::WaitFor([] { return uitest::AllModalStepsRan(); }));
    uitest::WhenModal([&](QWidget*) { uitest::ClickButton(&dialog, kOk); });
    apptest::ChoosePopupItem(Grid(), k.kind == LineKind::Receipt ? "NNewNaklPost" : "NNewNaklOtp");
    EXPECT_TRUE(uitest::WaitFor([] { return uitest::AllModalStepsRan(); }));
    EXPECT_EQ(Count(0, k.kind), 2);
}

// The new-position dialog and the new-invoice dialog offer each other the last receipt invoice.
class LastReceipt : public InvoiceWindows {
protected:
    TFNewPost& newPost = *app.FNewPost;
    TFNewPoz& newPoz = *app.FNewPoz;

    // The quantity is not typed, so it stays at whatever the dialog last held.
    void AddLine(Qt::Key key, const char* number, const char* note) {
        Press(key, [&](QWidget*) {
            TypeOver(newPost.EName, U(number));
            TypeOver(newPost.EPrim, U(note));
            uitest::ClickButton(&newPost, kOk);
        });
    }
    void NewPosition(const char* name, const char* number, const char* note) {
        Press(Qt::Key_Z, [&](QWidget*) {
            TypeOver(newPoz.EName, U(name));
            // A click toggles the box, so it is clicked only when unticked. It must be ticked
            // before the number is typed, because the number box may be disabled while it is off.
            if (!newPoz.ChNew->isChecked()) {
                QTest::mouseClick(newPoz.ChNew, Qt::LeftButton);
            }
            TypeOver(newPoz.ENak, U(number));
            TypeOver(newPoz.EPrim, U(note));
            uitest::ClickButton(&newPoz, kOk);
        });
    }
};

TEST_F(LastReceipt, AReceiptLineIsOfferedToTheNewPositionDialogADispatchIsNot) {
    list.Position("Хлеб");
    Refresh();
    AddLine(Qt::Key_Q, "15", "срочно");
    // Read without opening the new-position dialog: confirming the receipt already filled its
    // boxes. The dispatch below must leave them as they are.
    EXPECT_EQ(newPoz.ENak->text(), "15");
    EXPECT_EQ(newPoz.EPrim->text(), U("срочно"));
    AddLine(Qt::Key_T, "99", "списано");
    EXPECT_EQ(newPoz.ENak->text(), "15");
    EXPECT_EQ(newPoz.EPrim->text(), U("срочно"));
    // The stored texts are offered: an empty number and note as "Без номера" and "Нет".
    AddLine(Qt::Key_Q, "", "");
    EXPECT_EQ(newPoz.ENak->text(), U("Без номера"));
    EXPECT_EQ(newPoz.EPrim->text(), U("Нет"));

    // The next new position opens locked on that invoice.
    Press(Qt::Key_Z, [&](QWidget*) {
        EXPECT_FALSE(newPoz.ChNew->isChecked());
        EXPECT_FALSE(newPoz.ENak->isEnabled());
        uitest::ClickButton(&newPoz, kNo);
    });
}

TEST_F(LastReceipt, ANewPositionsReceiptIsOfferedToTheNewInvoiceDialog) {
    NewPosition("Сахар", "", "");
    ASSERT_EQ(table.itemCount(), 1);
    // A position added with its receipt passes on the stored texts, so the empty number and note
    // arrive as their replacements. The dispatch command then offers them too, as it uses the same
    // dialog.
    EXPECT_EQ(newPost.EName->text(), U("Без номера"));
    EXPECT_EQ(newPost.EPrim->text(), U("Нет"));
    Press(Qt::Key_T, [&](QWidget*) {
        EXPECT_EQ(newPost.EName->text(), U("Без номера"));
        EXPECT_EQ(newPost.EPrim->text(), U("Нет"));
        uitest::ClickButton(&newPost, kNo);
    });

    // Without a receipt nothing is offered.
    Press(Qt::Key_Z, [&](QWidget*) {
        TypeOver(newPoz.EName, U("Соль"));
        QTest::mouseClick(newPoz.ChInd, Qt::LeftButton);
        uitest::ClickButton(&newPoz, kOk);
    });
    ASSERT_EQ(table.itemCount(), 2);
    EXPECT_EQ(newPost.EName->text(), U("Без номера"));
}

// Both dialogs with a filled number box open with its text selected, so typing replaces it.
TEST_F(LastReceipt, AFilledNameBoxOpensSelected) {
    // What is typed into EPoisk on the main form is what the new-position dialog offers as the
    // name.
    uitest::TypeText(form.EPoisk, U("Сахар"));
    Press(Qt::Key_Z, [&](QWidget*) {
        EXPECT_TRUE(uitest::WaitFor([&] { return newPoz.EName->hasFocus(); }));
        EXPECT_EQ(newPoz.EName->selectedText(), U("Сахар"));
        uitest::TypeText(newPoz.EName, U("Соль"));
        EXPECT_EQ(newPoz.EName->text(), U("Соль"));
        uitest::ClickButton(&newPoz, kNo);
    });
}

TEST_F(InvoiceWindows, NewInvoiceDialogLayout) {
    TFNewPost& d = *app.FNewPost;
    EXPECT_EQ(d.objectName(), "FNewPost");
    EXPECT_EQ(d.size(), QSize(455, 161));
    EXPECT_TRUE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
    struct GroupCase {
        GroupBox* group;
        const char* caption;
        QRect geometry;
    };
    // The groups stack without gaps: 0 + 41 = 41, 41 + 46 = 87, 87 + 41 = 128. The buttons follow
    // at 133.
    for (const GroupCase& c : {GroupCase{d.GroupBox2, "Номер накладной", {0, 0, 455, 41}},
                               GroupCase{d.GroupBox3, "Количество по накладной", {0, 41, 455, 46}},
                               GroupCase{d.GroupBox4, "Примечание к накладной", {0, 87, 455, 41}}}) {
        EXPECT_EQ(c.group->title(), U(c.caption));
        EXPECT_EQ(c.group->geometry(), c.geometry) << c.caption;
    }
    EXPECT_EQ(d.EName->geometry(), QRect(8, 16, 437, 19));
    EXPECT_EQ(d.EKol->geometry(), QRect(8, 16, 89, 22));
    EXPECT_EQ(d.BBOk->geometry(), QRect(88, 133, 120, 25));
    EXPECT_EQ(d.BBNo->geometry(), QRect(257, 133, 120, 25));
    EXPECT_FALSE(d.BBOk->isDefault() || d.BBOk->autoDefault() || d.BBNo->isDefault() || d.BBNo->autoDefault());

    // Made wider while open, the boxes stretch and "Ну уж НЕТ" keeps its distance from the right edge.
    list.Position("Хлеб");
    Refresh();
    Press(Qt::Key_Q, [&](QWidget*) {
        // 100 wider than designed: the boxes grow from 437 to 537 and "Ну уж НЕТ" moves from 257
        // to 357, while "Все ОК!" stays at 88.
        d.resize(555, 161);
        EXPECT_TRUE(uitest::WaitFor([&] { return d.EName->width() == 537; }));
        EXPECT_EQ(d.EPrim->width(), 537);
        EXPECT_EQ(d.GroupBox3->width(), 555);
        EXPECT_EQ(d.BBNo->x(), 357);
        EXPECT_EQ(d.BBOk->x(), 88);
        d.resize(455, 161);
        uitest::ClickButton(&d, kNo);
    });

    TFRedNakl& r = *app.FRedNakl;
    EXPECT_EQ(r.size(), QSize(455, 184));
    EXPECT_EQ(r.minimumSize(), r.maximumSize());
    EXPECT_EQ(r.ChInd->text(), U("Применить для всего списка"));
    // The editing dialog is 23 taller than the other one, 184 against 161, which makes room for
    // this check box: 166 + 17 = 183.
    EXPECT_EQ(r.ChInd->geometry(), QRect(4, 166, 213, 17));
    EXPECT_EQ(r.BBNo->geometry(), QRect(257, 133, 120, 25));
}

// Tab goes number, quantity, note, "Все ОК!", "Ну уж НЕТ" (then "Применить для всего списка") and round again.
TEST_F(InvoiceWindows, TabOrderOfBothDialogs) {
    list.Position("Хлеб").Receipt("1", 1);
    Refresh();
    TFNewPost& newPost = *app.FNewPost;
    TFRedNakl& redNakl = *app.FRedNakl;
    // The walk starts in the number box and each expected list ends with it, so the last Tab
    // proves that the order wraps round.
    auto walk = [](InvoiceDialog& d, std::vector<QWidget*> expected) {
        ASSERT_TRUE(uitest::WaitFor([&] { return d.EName->hasFocus(); }));
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // Focus on a child counts as well, since a compound box such as the quantity may hand
            // it to an inner editor.
            EXPECT_TRUE(focus == next || next->isAncestorOf(focus)) << next->objectName().toStdString();
        }
        uitest::ClickButton(&d, kNo);
    };
    Press(Qt::Key_Q, [&](QWidget*) {
        walk(newPost, {newPost.EKol, newPost.EPrim, newPost.BBOk, newPost.BBNo, newPost.EName});
    });
    Press(Qt::Key_E, [&](QWidget*) {
        walk(redNakl, {redNakl.EKol, redNakl.EPrim, redNakl.BBOk, redNakl.BBNo, redNakl.ChInd, redNakl.EName});
    });
}

// The list file holds at most 255 Windows-1251 bytes per text: both dialogs' boxes take no more.
TEST_F(InvoiceWindows, InvoiceBoxesTakeOnlyWhatTheListCanHold) {
    TFNewPost& newPost = *app.FNewPost;
    TFRedNakl& redNakl = *app.FRedNakl;
    for (QLineEdit* box : {newPost.EName, newPost.EPrim, redNakl.EName, redNakl.EPrim}) {
        box->setText("");
        box->setFocus();
        // Windows-1251 has bytes for "Ё" and "€" but none for "中", which is dropped as it is
        // typed. The blanks on either side of it stay, hence two in a row.
        uitest::TypeText(box, U("Ёлка 中 €"));
        EXPECT_EQ(box->text(), U("Ёлка  €")) << box->objectName().toStdString();
        box->setText("");
        // 300 characters are typed into an emptied box, and the 45 beyond the limit of 255 are not
        // taken.
        uitest::TypeText(box, QString(300, 'x'));
        EXPECT_EQ(box->text().size(), 255);
        box->setText("");
    }
}

} // namespace
