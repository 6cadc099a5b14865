// Command handlers of the invoices and the two invoice grids' events, members of the main window.
// Each receipt/dispatch pair of commands is one function over the line kind.
#include "app/MainMenus.h"
#include "app/MirvalApp.h"
#include "app/TFExit.h"
#include "app/TForm1.h"
#include "invoices/InvoiceOps.h"
#include "invoices/TFNewPost.h"
#include "invoices/TFOtchetNakl.h"
#include "invoices/TFRedNakl.h"
#include "toolkit/Messages.h"

#include <QAction>
#include <QPlainTextEdit>

namespace {

const char* const kNoOperation = "Операция не возможна... :-((";
const char* const kNoRoom = "У позиции уже 30 накладных, больше нельзя... :-((";
const char* const kUnwritable = "В тексте есть символ, который в список не записать... :-((";

bool IsReceipt(LineKind kind) {
    return kind == LineKind::Receipt;
}

// Every refusal of an invoice operation is told here.
void ShowRefusal(LineStatus status) {
    toolkit::ShowMessage(status == LineStatus::Full ? kNoRoom : kNoOperation);
}

void Refresh(TForm1& form) {
    form.RefreshList();
    form.RefreshCurrent();
}

void AddLine(TForm1& form, LineKind kind) {
    // With an empty list the current row shows no position to add to.
    if (form.table.itemCount == 0) {
        ShowRefusal(LineStatus::NoLine);
        return;
    }
    zemb& item = form.Current();
    if (!HasRoom(item, kind)) {
        ShowRefusal(LineStatus::Full);
        return;
    }
    TFNewPost& dialog = *form.app.FNewPost;
    dialog.setWindowTitle(QString::fromUtf8(IsReceipt(kind) ? "Новое поступление:" : "Отписать накладную:"));
    if (toolkit::ShowModal(dialog) != toolkit::ModalResult::Ok) {
        return;
    }
    const std::optional<nakladnye> typed = dialog.Read();
    if (!typed) {
        toolkit::ShowMessage(kUnwritable);
        return;
    }
    nakladnye stored;
    if (const LineStatus status = AppendLine(item, kind, *typed, &stored); status != LineStatus::Done) {
        ShowRefusal(status);
        return;
    }
    // An empty box now shows what was stored in its place, the next time too.
    dialog.ShowTexts(stored);
    if (IsReceipt(kind)) {
        form.OfferLastReceipt(stored, TForm1::ReceiptFrom::NewInvoice);
    }
    Refresh(form);
}

void DeleteLine(TForm1& form, LineKind kind) {
    zemb& item = form.Current();
    const int k = form.CurrentLine(kind);
    if (!HasLine(item, kind, k)) {
        ShowRefusal(LineStatus::NoLine);
        return;
    }
    if (!form.app.FExit->Confirm(QString::fromUtf8("Вы уверены, что хотите удалить накладную?"))) {
        return;
    }
    if (const LineStatus status = RemoveLine(item, kind, k); status != LineStatus::Done) {
        ShowRefusal(status);
        return;
    }
    Refresh(form);
}

void EditLineOf(TForm1& form, LineKind kind) {
    TFRedNakl& dialog = *form.app.FRedNakl;
    dialog.setWindowTitle(QString::fromUtf8(IsReceipt(kind) ? "Редактирование поступившей накладной"
                                                            : "Редактирование отписанной накладной"));
    zemb& item = form.Current();
    const int k = form.CurrentLine(kind);
    if (!HasLine(item, kind, k)) {
        ShowRefusal(LineStatus::NoLine);
        return;
    }
    dialog.Fill(LinesOf(item, kind).lines[k]);
    if (toolkit::ShowModal(dialog) != toolkit::ModalResult::Ok) {
        return;
    }
    const std::optional<nakladnye> edited = dialog.Read();
    if (!edited) {
        toolkit::ShowMessage(kUnwritable);
        return;
    }
    const LineStatus status = EditLine(form.table, form.CurrentIndex(), kind, k, *edited, dialog.WholeList());
    if (status != LineStatus::Done) {
        ShowRefusal(status);
        return;
    }
    Refresh(form);
}

void ShowReport(TForm1& form, LineKind kind) {
    const zemb& item = form.Current();
    const int k = form.CurrentLine(kind);
    if (!HasLine(item, kind, k)) {
        ShowRefusal(LineStatus::NoLine);
        return;
    }
    const nakladnye& line = LinesOf(item, kind).lines[k];
    TFOtchetNakl& report = *form.app.FOtchetNakl;
    report.Fill(line.number, line.note, InvoiceReport(form.table, kind, line.number));
    toolkit::ShowModal(report);
}

// The check marks of the note window's two check items show whether it is shown.
void ToggleNote(TForm1& form, LineKind kind) {
    MainMenus& menus = *form.menus;
    QAction* windowItem = IsReceipt(kind) ? menus.N40 : menus.N41;
    QAction* popupItem = IsReceipt(kind) ? menus.NPrimNaklPost : menus.NPrimNaklOtp;
    const bool shown = !popupItem->isChecked();
    windowItem->setChecked(shown);
    popupItem->setChecked(shown);
    // The note window takes no focus, so the main window keeps the keyboard without being activated again.
    form.NoteMemo(kind)->window()->setVisible(shown);
}

} // namespace

// A line chosen in either invoice grid redraws the list as well as the current position.
void TForm1::InvoiceGridMoved() {
    RefreshList();
    RefreshCurrent();
}

void TForm1::SPostupleniySelectCell(int, int, bool&) {
    InvoiceGridMoved();
}

void TForm1::SPostupleniyClick() {
    InvoiceGridMoved();
}

void TForm1::SOtpisannyeSelectCell(int, int, bool&) {
    InvoiceGridMoved();
}

void TForm1::SOtpisannyeClick() {
    InvoiceGridMoved();
}

void TForm1::NNewNaklPostClick() {
    AddLine(*this, LineKind::Receipt);
}
void TForm1::NNewNaklOtpClick() {
    AddLine(*this, LineKind::Dispatch);
}
void TForm1::NDelNaklPostClick() {
    DeleteLine(*this, LineKind::Receipt);
}
void TForm1::NDelNaklOtpClick() {
    DeleteLine(*this, LineKind::Dispatch);
}
void TForm1::NRedNaklPostClick() {
    EditLineOf(*this, LineKind::Receipt);
}
void TForm1::NRedNaklOtpClick() {
    EditLineOf(*this, LineKind::Dispatch);
}
void TForm1::NOtchetNaklPostClick() {
    ShowReport(*this, LineKind::Receipt);
}
void TForm1::NOtchetNaklOtpClick() {
    ShowReport(*this, LineKind::Dispatch);
}
void TForm1::NPrimNaklPostClick() {
    ToggleNote(*this, LineKind::Receipt);
}
void TForm1::NPrimNaklOtpClick() {
    ToggleNote(*this, LineKind::Dispatch);
}
