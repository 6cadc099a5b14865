/*
 * Drives the invoice report and the note windows through the running main window, mostly once for
 * receipts and once for dispatches. Tests that need lines build them with the list builder and
 * call Refresh before pressing the shortcut held in the KindCase. The report is modal, so its
 * steps are handed over as a callback that has to close it; its grid and memo belong to a window
 * kept by the application and can still be read afterwards. The note windows are not modal: one
 * press shows them, the next hides them, and the main window stays usable in between.
 */
#include "InvoiceWindows.h"
#include "ledger/MainView.h"

#include "app/MainMenus.h"
#include "invoices/TFOtchetNakl.h"
#include "ledger/NoteWindow.h"
#include "ledger/TFOtpName.h"
#include "ledger/TFPrimName.h"
#include "toolkit/StringGrid.h"

#include "toolkit/GroupBox.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

class Report : public ByKind {
protected:
    // Both kinds' commands open this one window, so whatever an earlier run left in it is still
    // there when the next run begins.
    TFOtchetNakl& report = *app.FOtchetNakl;

    // Runs the report of the current line; `look` sees the open window, which is then closed by "Закрыть".
    void Run(const std::function<void()>& look = [] {}) {
        Press(k.report, [&](QWidget* modal) {
            EXPECT_EQ(modal, &report);
            look();
            // Clicked after `look` has returned. A failed ASSERT inside `look` leaves only `look`,
            // so the report is closed even then.
            uitest::ClickButton(&report, U("Закрыть"));
        });
    }
    QStringList Rows() {
        QStringList rows;
        // Row 0 holds the headings, so a grid without lines gives an empty list.
        for (int r = 1; r < report.SOtchet->RowCount(); ++r) {
            rows << apptest::GridRow(*report.SOtchet, r).join('|');
        }
        return rows;
    }
};

INSTANTIATE_TEST_SUITE_P(Invoices, Report, testing::Values(kReceipts, kDispatches), CaseName());

TEST_P(Report, ListsEveryLineOfTheInvoiceInListOrderWithZeroWritten) {
    // The first line is the current one, so invoice "15" of its kind is reported. The other kind's
    // "15" is passed over, and so is "15 " under Мука, because the trailing blank makes it a
    // different number. Соль appears twice, having two matching lines.
    list.Position("Хлеб")
        .Line(k.kind, "15", 10, "срочно")
        .Line(k.kind, "7", 1)
        .Position("Соль")
        .Line(Other(k.kind), "15", 99)
        .Line(k.kind, "15", 0, "другое")
        .Line(k.kind, "15", 5)
        .Position("Мука")
        .Line(k.kind, "15 ", 8)
        .Position("Сахар")
        .Line(k.kind, "15", -2);
    Refresh();
    Run([&] {
        EXPECT_EQ(report.windowTitle(), U("Накладная 15"));
        // The note comes from the current line; "другое" on a later line of the same invoice is
        // not used.
        EXPECT_EQ(report.MPrim->toPlainText(), U("срочно"));
        EXPECT_TRUE(uitest::WaitFor([&] { return report.BBOk->hasFocus(); }));
        EXPECT_EQ(apptest::GridRow(*report.SOtchet, 0), (QStringList{U("№"), U("Наименование"), U("Кол")}));
    });
    EXPECT_EQ(Rows(), (QStringList{U("1|Хлеб|10"), U("2|Соль|0"), U("3|Соль|5"), U("4|Сахар|-2")}));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(Report, RefusesWithoutALineOfTheKindWhateverTheOtherKindHolds) {
    EXPECT_EQ(Press(k.report), nullptr);
    list.Position("Хлеб").Line(Other(k.kind), "1", 1);
    Refresh();
    EXPECT_EQ(Press(k.report), nullptr);
    // One message for each refused press: the first with an empty list, the second with only a
    // line of the other kind.
    EXPECT_EQ(messages.texts, QStringList(2, U(kNoOperation)));
    const KindCase& other = k.kind == LineKind::Receipt ? kDispatches : kReceipts;
    Press(other.report, [&](QWidget*) { uitest::ClickButton(&report, U("Закрыть")); });
    EXPECT_EQ(report.windowTitle(), U("Накладная 1"));
}

TEST_P(Report, CaptionShowsTheNumberAsTyped) {
    struct CaptionCase {
        const char* number;
        const char* caption;
    };
    for (const CaptionCase& c : {CaptionCase{"", "Накладная "}, CaptionCase{"A[*]1", "Накладная A[*]1"},
                                 CaptionCase{"[*][*]", "Накладная [*][*]"}}) {
        table.Clear();
        list.Position("Хлеб").Line(k.kind, c.number, 1);
        Refresh();
        // Qt takes "[*]" in a window title as the place of the modified mark and shows a doubled
        // "[*][*]" as one. The title is read from the native window, after that substitution,
        // since windowTitle() returns the text as it was set. The handle is read while the window
        // is open.
        Run([&] { EXPECT_EQ(report.windowHandle()->title(), U(c.caption)); });
        EXPECT_EQ(Rows(), QStringList{U("1|Хлеб|1")});
    }
}

TEST_P(Report, WhatWasTypedIntoTheReportIsGoneNextTimeAndChangesNothing) {
    list.Position("Хлеб").Line(k.kind, "15", 10, "note").Position("Соль").Line(k.kind, "15", 2);
    Refresh();
    const zemb first = table[0];
    const zemb second = table[1];
    Run([&] {
        ASSERT_TRUE(uitest::WaitFor([&] { return QApplication::activeWindow() == &report; }));
        uitest::TypeText(report.MPrim, "typed");
        // Column 1 of row 2 is the name Соль. The double click opens an editor in the cell, and
        // that editor is then the focus widget.
        uitest::DoubleClickCell(*report.SOtchet, 1, 2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        uitest::TypeText(editor, U("Чужое"));
        QTest::keyClick(editor, Qt::Key_Return);
    });
    // The edits survive closing because the window is reused. That makes the next Run meaningful:
    // it has to fill the grid and the memo again from the table.
    EXPECT_EQ(report.SOtchet->Cell(1, 2), U("Чужое"));
    EXPECT_NE(report.MPrim->toPlainText(), "note");
    Run();
    EXPECT_EQ(report.MPrim->toPlainText(), "note");
    EXPECT_EQ(Rows(), (QStringList{U("1|Хлеб|10"), U("2|Соль|2")}));
    EXPECT_EQ(table[0], first);
    EXPECT_EQ(table[1], second);
}

TEST_P(Report, EnterOnCloseClosesIt) {
    list.Position("Хлеб").Line(k.kind, "15", 10);
    Refresh();
    Press(k.report, [&](QWidget*) {
        ASSERT_TRUE(uitest::WaitFor([&] { return report.BBOk->hasFocus(); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(report.isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The callback has to close the window whatever happens, so a failed Enter is reported and
        // the report closed directly.
        if (report.isVisible()) {
            ADD_FAILURE() << "Enter on \"Закрыть\" did not close the report";
            report.close();
        }
    });
}

TEST_F(InvoiceWindows, ReportOfTheWorstListHasAllItsRows) {
    for (int i = 0; i < kMaxItems; ++i) {
        list.Position(("P" + std::to_string(i)).c_str());
        for (int j = 0; j < kMaxLines; ++j) {
            list.Receipt("R", j);
        }
    }
    Refresh();
    TFOtchetNakl& report = *app.FOtchetNakl;
    Press(Qt::Key_R, [&](QWidget*) { uitest::ClickButton(&report, U("Закрыть")); });
    ASSERT_EQ(report.SOtchet->RowCount(), kMaxItems * kMaxLines + 1);
    // Each position gives kMaxLines rows, so line j of position i stands in row i * 30 + j + 1:
    // 1499 * 30 + 29 + 1 = 45000, and below, 1 * 30 + 0 + 1 = 31.
    EXPECT_EQ(apptest::GridRow(*report.SOtchet, 45000), (QStringList{"45000", "P1499", "29"}));
    EXPECT_EQ(apptest::GridRow(*report.SOtchet, 31), (QStringList{"31", "P1", "0"}));
}

TEST_F(InvoiceWindows, ReportWindowLayout) {
    TFOtchetNakl& report = *app.FOtchetNakl;
    EXPECT_EQ(report.objectName(), "FOtchetNakl");
    // Wider than drawn by "Печать..." beside "Закрыть", and the grid's margin after it.
    EXPECT_EQ(report.size(), QSize(416, 369));
    // 4 + 408 = 412 and 4 + 361 = 365, which leaves the same margin of 4 at the right and at the
    // bottom.
    EXPECT_EQ(report.Name->geometry(), QRect(4, 4, 408, 361));
    EXPECT_EQ(report.minimumSize(), report.maximumSize());
    EXPECT_EQ(report.Name->title(), U("Примечание к накладной:"));
    EXPECT_EQ(report.MPrim->geometry(), QRect(8, 16, 385, 31));
    EXPECT_EQ(report.SOtchet->geometry(), QRect(8, 64, 385, 265));
    EXPECT_EQ(report.BBOk->text(), U("Закрыть"));
    EXPECT_EQ(report.BBOk->geometry(), QRect(152, 336, 120, 25));
    // With both properties off, Enter pressed elsewhere in the window does not trigger the button;
    // it has to hold the focus.
    EXPECT_FALSE(report.BBOk->isDefault() || report.BBOk->autoDefault());
    EXPECT_EQ(report.BPrint->text(), U("Печать..."));
    EXPECT_EQ(report.BPrint->geometry(), QRect(280, 336, 120, 25));
    EXPECT_FALSE(report.BPrint->isDefault() || report.BPrint->autoDefault());
}

// The note windows: shown and hidden by their commands only, the check marks always telling which.
class NoteWindows : public ByKind {
protected:
    QWidget& Note() { return *form.view->NoteMemo(k.kind)->window(); }
    QAction* WindowItem() { return k.kind == LineKind::Receipt ? form.menus->N40 : form.menus->N41; }
    QAction* PopupItem() { return k.kind == LineKind::Receipt ? form.menus->NPrimNaklPost : form.menus->NPrimNaklOtp; }
    // This item toggles the window like the others but carries no check mark, so ExpectShown wants
    // it unchecked in both states.
    QAction* ShowItem() { return k.kind == LineKind::Receipt ? form.menus->N28 : form.menus->N35; }
    void ExpectShown(bool shown) {
        EXPECT_EQ(Note().isVisible(), shown);
        EXPECT_EQ(WindowItem()->isChecked(), shown);
        EXPECT_EQ(PopupItem()->isChecked(), shown);
        EXPECT_FALSE(ShowItem()->isChecked());
    }
};

INSTANTIATE_TEST_SUITE_P(Invoices, NoteWindows, testing::Values(kReceipts, kDispatches), CaseName());

TEST_P(NoteWindows, EveryItemAndTheShortcutToggleTheWindowAlike) {
    ExpectShown(false);
    // With an empty list too.
    Press(k.note);
    ExpectShown(true);
    Press(k.note);
    ExpectShown(false);
    for (const char* item :
         {k.kind == LineKind::Receipt ? "N28" : "N35", k.kind == LineKind::Receipt ? "N40" : "N41"}) {
        ASSERT_TRUE(apptest::ActivateMainWindow(app));
        apptest::ChooseMenuItem(app, item);
        ExpectShown(true);
        ASSERT_TRUE(apptest::ActivateMainWindow(app));
        apptest::ChooseMenuItem(app, item);
        ExpectShown(false);
    }
    ASSERT_TRUE(apptest::ActivateMainWindow(app));
    apptest::ChoosePopupItem(Grid(), k.kind == LineKind::Receipt ? "NPrimNaklPost" : "NPrimNaklOtp");
    ExpectShown(true);
    // Toggling one kind's note must leave the other window hidden: FOtpName when receipts are
    // tested, FPrimName for dispatches. The casts give both branches one pointer type.
    EXPECT_FALSE((k.kind == LineKind::Receipt ? static_cast<QWidget*>(app.FOtpName.get())
                                              : static_cast<QWidget*>(app.FPrimName.get()))
                     ->isVisible());
}

TEST_P(NoteWindows, NeverTakeTheKeyboardAndIgnoreCloseRequests) {
    EXPECT_TRUE(Note().windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(Note().testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(Note().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(Note().windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    Press(k.note);
    ASSERT_TRUE(Note().isVisible());
    // The close request must change neither the window nor the check marks. Pending events are
    // processed first, so a close that was merely queued would show up in the check.
    uitest::CloseByCloseBox(&Note());
    QApplication::processEvents();
    ExpectShown(true);
    Press(k.note);
    ExpectShown(false);
}

TEST_P(NoteWindows, ShowTheCurrentLinesNoteAtOnce) {
    list.Position("Хлеб")
        .Line(k.kind, "1", 1, "первая")
        .Line(k.kind, "2", 1, "вторая")
        .Position("Соль")
        .Line(k.kind, "3", 1, "третья");
    Refresh();
    // The second line of Хлеб is chosen first, then Соль, which has a single line. The note must
    // follow to that line although its window is still hidden.
    uitest::ClickCell(Grid(), 1, 2);
    uitest::ClickCell(*form.SSpisok, 1, 2);
    Press(k.note);
    EXPECT_EQ(form.view->NoteMemo(k.kind)->toPlainText(), U("третья"));
    ASSERT_TRUE(apptest::ActivateMainWindow(app));
    uitest::ClickCell(*form.SSpisok, 1, 1);
    uitest::ClickCell(Grid(), 1, 2);
    EXPECT_EQ(form.view->NoteMemo(k.kind)->toPlainText(), U("вторая"));
}

// Their places were chosen beside a main window centred on an 800 x 600 screen; they keep them beside it
// wherever it stands, inside the screen, and a place the user gives them beside it from then on.
TEST_P(NoteWindows, StandBesideTheMainWindowWhereverItStands) {
    const QPoint designed = k.kind == LineKind::Receipt ? QPoint(212, 202) : QPoint(529, 201);
    const QSize frame = form.frameGeometry().size();
    // The frame's size depends on the window system, so the place is computed: a frame 700 wide
    // would stand at (800 - 700) / 2 = 50.
    const QPoint centred((800 - frame.width()) / 2, (600 - frame.height()) / 2);
    const auto notesAt = [this](QPoint place) {
        return uitest::WaitFor([&] { return Note().frameGeometry().topLeft() == place; }, 2000);
    };
    form.move(centred);
    Press(k.note);
    EXPECT_TRUE(notesAt(designed)) << Note().pos().x() << "," << Note().pos().y();
    Press(k.note);

    // Centred on another screen, the main window stands elsewhere, and so does the note when it shows.
    const QPoint shift(-40, -15);
    form.move(centred + shift);
    Press(k.note);
    EXPECT_TRUE(notesAt(designed + shift));
    // Shown, it follows the main window.
    form.move(centred);
    EXPECT_TRUE(notesAt(designed));
    // Dragged by its caption (the window system moves it), it keeps that place beside the main window.
    auto& note = static_cast<NoteWindow&>(Note());
    // The move between press and release on the caption stands for a user's drag, which sets a new
    // place; moves of the main window only carry the note along.
    QTest::mousePress(note.Caption(), Qt::LeftButton);
    note.move(designed + QPoint(10, 12));
    QTest::mouseRelease(note.Caption(), Qt::LeftButton);
    form.move(centred + shift);
    // For receipts this is x = 212 + 10 - 40 = 182 and y = 202 + 12 - 15 = 199.
    EXPECT_TRUE(notesAt(designed + QPoint(10, 12) + shift));
    // Never off the screen: the right edge holds all but a quarter of it.
    const QRect room = Note().screen()->availableGeometry();
    form.move(centred + QPoint(room.width(), 0));
    // QRect::right() is the last column inside, so right() + 1 is the edge itself. With the edge
    // at 800 and a note 200 wide, left is 800 - 150 = 650: 150 columns stay visible and 50 hang
    // over.
    EXPECT_TRUE(uitest::WaitFor(
        [&] { return Note().frameGeometry().left() == room.right() + 1 - Note().frameGeometry().width() * 3 / 4; },
        2000))
        << Note().frameGeometry().left();
    Press(k.note);
}

} // namespace
