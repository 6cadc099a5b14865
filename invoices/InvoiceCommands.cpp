/*
 * Runs the receipt and dispatch invoice commands against the current position of the main view. A
 * command that needs a line, or room for one, checks for it before a window or question appears,
 * and a refusal ends the command with a message. Changes go through ListChanges, which checks
 * again and returns a status, and only after Done are the list and the current position redrawn.
 * The report only reads the table, while the note command flips a flag and a window without
 * looking at any line.
 */
#include "invoices/InvoiceCommands.h"

#include "changes/ListChanges.h"
#include "invoices/InvoiceOps.h"
#include "invoices/TFNewPost.h"
#include "invoices/TFOtchetNakl.h"
#include "invoices/TFRedNakl.h"
#include "ledger/MainView.h"
#include "ledger/MessageTexts.h"
#include "toolkit/Messages.h"

#include <QPlainTextEdit>

#include <utility>
#include <variant>

namespace {

// A text of a dialog that the list cannot hold.
struct UnstorableText {};

bool IsReceipt(LineKind kind) {
    return kind == LineKind::Receipt;
}

// Every refusal of the invoice commands is told here, from what the table operation or its check gave.
void ShowRefusal(std::variant<LineStatus, UnstorableText> status) {
    // The alternative is tested first because std::get<LineStatus> throws when the variant holds
    // UnstorableText.
    if (std::holds_alternative<UnstorableText>(status)) {
        toolkit::ShowMessage(texts::kUnstorableText);
        return;
    }
    // NoPosition and NoLine share one message, and only Full has its own. Callers come here after
    // ruling out Done, which would also show kNoOperation.
    toolkit::ShowMessage(std::get<LineStatus>(status) == LineStatus::Full ? texts::kNoRoomForLine
                                                                          : texts::kNoOperation);
}

} // namespace

// The table is taken from `changes`, so checks and reports read the list that the changes go to.
// `changes`, `view` and the three windows are held by reference and must outlive this object.
InvoiceCommands::InvoiceCommands(ListChanges& changes, MainView& view, Windows windows)
    : changes_(changes), table_(changes.table), view_(view), windows_(std::move(windows)) {}

void InvoiceCommands::AddLine(LineKind kind) {
    // With an empty list the current row shows no position to add to.
    if (const LineStatus status = CheckRoom(table_, view_.CurrentIndex(), kind); status != LineStatus::Done) {
        ShowRefusal(status);
        return;
    }
    TFNewPost& dialog = *windows_.newInvoice;
    dialog.setWindowTitle(QString::fromUtf8(IsReceipt(kind) ? "Новое поступление:" : "Отписать накладную:"));
    if (toolkit::ShowModal(dialog) != toolkit::ModalResult::Ok) {
        return;
    }
    // The boxes are read only after Ok, so any other way of closing leaves the list untouched.
    const std::optional<nakladnye> typed = dialog.Read();
    if (!typed) {
        ShowRefusal(UnstorableText{});
        return;
    }
    nakladnye stored;
    if (const LineStatus status = changes_.AppendLine(view_.CurrentIndex(), kind, *typed, &stored);
        status != LineStatus::Done) {
        ShowRefusal(status);
        return;
    }
    // An empty box now shows what was stored in its place, the next time too.
    dialog.ShowTexts(stored);
    // The callback is optional, and calling an empty std::function would throw. Dispatch lines are
    // not announced.
    if (IsReceipt(kind) && windows_.receiptStored) {
        windows_.receiptStored(stored);
    }
    view_.RefreshList();
    view_.RefreshCurrent();
}

// The line is checked before the question, so the user is never asked about a line that does not
// exist. `k` is taken once, so the line removed has the index that was checked. `confirm` is
// called without a test and must be set.
void InvoiceCommands::DeleteLine(LineKind kind) {
    zemb& item = view_.Current();
    const int k = view_.CurrentLine(kind);
    if (const LineStatus status = CheckLine(item, kind, k); status != LineStatus::Done) {
        ShowRefusal(status);
        return;
    }
    if (!windows_.confirm(QString::fromUtf8(texts::kDeleteLineQuestion))) {
        return;
    }
    if (const LineStatus status = changes_.RemoveLine(view_.CurrentIndex(), kind, k); status != LineStatus::Done) {
        ShowRefusal(status);
        return;
    }
    view_.RefreshList();
    view_.RefreshCurrent();
}

void InvoiceCommands::EditLineOf(LineKind kind) {
    TFRedNakl& dialog = *windows_.editInvoice;
    dialog.setWindowTitle(QString::fromUtf8(IsReceipt(kind) ? "Редактирование поступившей накладной"
                                                            : "Редактирование отписанной накладной"));
    zemb& item = view_.Current();
    const int k = view_.CurrentLine(kind);
    if (const LineStatus status = CheckLine(item, kind, k); status != LineStatus::Done) {
        ShowRefusal(status);
        return;
    }
    // Only after CheckLine is `k` a valid index. With 3 lines in use it passes 0 to 2, while -1 or
    // 3 ends above with NoLine.
    dialog.Fill(LinesOf(item, kind).lines[k]);
    if (toolkit::ShowModal(dialog) != toolkit::ModalResult::Ok) {
        return;
    }
    const std::optional<nakladnye> edited = dialog.Read();
    if (!edited) {
        ShowRefusal(UnstorableText{});
        return;
    }
    // WholeList is read after the dialog closes, since Fill clears that box on each use and the
    // user's choice is known only now.
    const LineStatus status = changes_.EditLine(view_.CurrentIndex(), kind, k, *edited, dialog.WholeList());
    if (status != LineStatus::Done) {
        ShowRefusal(status);
        return;
    }
    view_.RefreshList();
    view_.RefreshCurrent();
}

void InvoiceCommands::ShowReport(LineKind kind) {
    const zemb& item = view_.Current();
    const int k = view_.CurrentLine(kind);
    if (const LineStatus status = CheckLine(item, kind, k); status != LineStatus::Done) {
        ShowRefusal(status);
        return;
    }
    // `line` refers into the table. Fill converts its number and note to texts of its own, but the
    // rows carry position indexes, and the report looks up names by them while it is open.
    const nakladnye& line = LinesOf(item, kind).lines[k];
    TFOtchetNakl& report = *windows_.report;
    report.Fill(line.number, line.note, InvoiceReport(table_, kind, line.number));
    toolkit::ShowModal(report);
}

// The flag starts false, so the first call shows the window and the second hides it. It is flipped
// before the callback runs, so NoteShown already gives the new state there.
void InvoiceCommands::ToggleNote(LineKind kind) {
    bool& shown = noteShown_[static_cast<int>(kind)];
    shown = !shown;
    if (windows_.noteShown) {
        windows_.noteShown(kind, shown);
    }
    // The note window takes no focus, so the main window keeps the keyboard without being activated again.
    view_.NoteMemo(kind)->window()->setVisible(shown);
}

// A line chosen in either invoice grid redraws the list as well as the current position.
void InvoiceCommands::GridMoved() {
    view_.RefreshList();
    view_.RefreshCurrent();
}

// `canSelect` is left as the grid passed it, so this handler never vetoes a move. The redraw takes
// no line kind, which is why both grids can share it.
void InvoiceCommands::SPostupleniySelectCell(int, int, bool&) {
    GridMoved();
}

void InvoiceCommands::SPostupleniyClick() {
    GridMoved();
}

void InvoiceCommands::SOtpisannyeSelectCell(int, int, bool&) {
    GridMoved();
}

void InvoiceCommands::SOtpisannyeClick() {
    GridMoved();
}

void InvoiceCommands::NNewNaklPostClick() {
    AddLine(LineKind::Receipt);
}
void InvoiceCommands::NNewNaklOtpClick() {
    AddLine(LineKind::Dispatch);
}
void InvoiceCommands::NDelNaklPostClick() {
    DeleteLine(LineKind::Receipt);
}
void InvoiceCommands::NDelNaklOtpClick() {
    DeleteLine(LineKind::Dispatch);
}
void InvoiceCommands::NRedNaklPostClick() {
    EditLineOf(LineKind::Receipt);
}
void InvoiceCommands::NRedNaklOtpClick() {
    EditLineOf(LineKind::Dispatch);
}
void InvoiceCommands::NOtchetNaklPostClick() {
    ShowReport(LineKind::Receipt);
}
void InvoiceCommands::NOtchetNaklOtpClick() {
    ShowReport(LineKind::Dispatch);
}
void InvoiceCommands::NPrimNaklPostClick() {
    ToggleNote(LineKind::Receipt);
}
void InvoiceCommands::NPrimNaklOtpClick() {
    ToggleNote(LineKind::Dispatch);
}
