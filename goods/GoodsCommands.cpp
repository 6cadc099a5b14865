// Command handlers of the goods list and the goods list grid's events, members of the main window.
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "goods/GoodsOps.h"
#include "goods/TFNewPoz.h"
#include "toolkit/Messages.h"
#include "toolkit/StoredTextRules.h"

#include <QLineEdit>

void TForm1::SSpisokSelectCell(int, int, bool&) {
    RefreshCurrent();
}

// Also raised when a command sets the current row, but not when the list's shrinking moves it.
void TForm1::SSpisokClick() {
    // The edit-position window is refilled here, before the views, once it exists.
    RefreshCurrent();
}

namespace {

const char* const kListFull = "Список полон: 1500 позиций. :-((";

// Every refusal of the goods commands, said in one place.
const char* Refusal(AddStatus status) {
    switch (status) {
    case AddStatus::EmptyName:
        return "Позиции без наименования не может быть!";
    case AddStatus::TableFull:
        return kListFull;
    case AddStatus::Added:
        break;
    }
    return nullptr;
}

} // namespace

void TForm1::NNewClick() {
    // There is no free record to open the dialog for.
    if (table.IsFull()) {
        toolkit::ShowMessage(kListFull);
        return;
    }
    TFNewPoz& dialog = *app.FNewPoz;
    dialog.Fill(EPoisk->text());
    if (toolkit::ShowModal(dialog) != toolkit::ModalResult::Ok) {
        return;
    }
    const std::optional<TFNewPoz::Entry> entry = dialog.Read();
    if (!entry) {
        toolkit::ShowMessage(toolkit::kUnstorableText);
        return;
    }
    const AddResult added =
        AddPosition(table, entry->name, entry->withReceipt, entry->number, entry->quantity, entry->note);
    if (added.status != AddStatus::Added) {
        toolkit::ShowMessage(Refusal(added.status));
        return;
    }
    if (added.receipt) {
        OfferLastReceipt(*added.receipt, ReceiptFrom::NewPosition);
    }
    RefreshList();
    RefreshCurrent();
}
