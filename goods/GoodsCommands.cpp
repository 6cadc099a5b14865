// Command handlers of the goods list and the goods list grid's events, members of the main window.
#include "app/MirvalApp.h"
#include "app/TFExit.h"
#include "app/TForm1.h"
#include "goods/GoodsOps.h"
#include "goods/SortPositions.h"
#include "goods/TFNewPoz.h"
#include "goods/TFRedPoz.h"
#include "ledger/GoodsTable.h"
#include "toolkit/Messages.h"
#include "toolkit/StoredTextRules.h"
#include "toolkit/TextCodec.h"

#include <QLineEdit>

void TForm1::SSpisokSelectCell(int, int, bool&) {
    RefreshCurrent();
}

// Also raised when a command sets the current row, but not when the list's shrinking moves it.
void TForm1::SSpisokClick() {
    RefillEditWindow();
    RefreshCurrent();
}

void TForm1::RefillEditWindow() {
    const zemb& item = Current();
    app.FRedPoz->Fill(toolkit::FromCp1251(item.name), item.monthStart);
}

void TForm1::ConnectEditWindow(TFRedPoz& window) {
    connect(&window, &TFRedPoz::storeRequested, this, [this] { StoreEditWindow(); });
    // The window manager does not always hand the activation back once the window is hidden.
    connect(&window, &TFRedPoz::hiddenByUser, this, [this] { activateWindow(); });
}

namespace {

const char* const kListFull = "Список полон: 1500 позиций. :-((";
const char* const kNothingToDelete = "Нечего удалять... :-((";
const char* const kNoPosition = "Не выбрана позиция... :-((";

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
    const bool wasEmpty = table.itemCount == 0;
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
    // In an empty list the new position became current: the edit window must not write the empty record's
    // values into it.
    if (wasEmpty) {
        RefillEditWindow();
    }
}

void TForm1::NDeleteClick() {
    if (table.itemCount == 0) {
        toolkit::ShowMessage(kNothingToDelete);
        return;
    }
    if (!app.FExit->Confirm(QString::fromUtf8("Вы уверены, что хотите удалить запись из списка?"))) {
        return;
    }
    // The position goes once the user has closed this.
    toolkit::ShowMessage("Ну ладно... :)))");
    if (DeletePosition(table, CurrentIndex()) != PositionStatus::Done) {
        toolkit::ShowMessage(kNothingToDelete);
        return;
    }
    RefreshList();
    RefreshCurrent();
    // Another position now stands in the current row; the window must not keep the deleted one's values for it.
    RefillEditWindow();
}

void TForm1::NRedaktirClick() {
    if (table.itemCount == 0) {
        toolkit::ShowMessage(kNoPosition);
        return;
    }
    RefillEditWindow();
    TFRedPoz& window = *app.FRedPoz;
    window.show();
    // show() activates nothing on a window already shown; activating it puts the focus in its name box.
    window.raise();
    window.activateWindow();
}

void TForm1::StoreEditWindow() {
    const std::optional<TFRedPoz::Entry> entry = app.FRedPoz->Read();
    if (!entry) {
        toolkit::ShowMessage(toolkit::kUnstorableText);
        return;
    }
    // With the list emptied while the window stayed open there is no current position to write into.
    if (UpdatePosition(table, CurrentIndex(), entry->name, entry->monthStart) != PositionStatus::Done) {
        toolkit::ShowMessage(kNoPosition);
        return;
    }
    RefreshList();
}

void TForm1::NSortirovatClick() {
    if (SortPositions(table) != ListError::None) {
        toolkit::ShowMessage(QStringLiteral("Cannot create file %1.").arg(QLatin1String(kSortFileName)));
        return;
    }
    RefreshList();
    RefreshCurrent();
    // The current row now shows whichever position sorted into it.
    RefillEditWindow();
}
