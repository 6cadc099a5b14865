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
#include "toolkit/SpinEdit.h"
#include "toolkit/TextCodec.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

const char* const kNoPosition = "Не выбрана позиция... :-((";
const char* const kUnstorableText = "В тексте есть символ, который в список не записать... :-((";

} // namespace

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

void TForm1::ConnectEditWindow() {
    TFRedPoz* window = app.FRedPoz.get();
    connect(window, &TFRedPoz::storeRequested, this, [this] { StoreEditWindow(); });
    // The window manager does not always hand the activation back once the window is hidden.
    connect(window, &TFRedPoz::hiddenByUser, this, [this] { activateWindow(); });
}

void TForm1::NNewClick() {
    // There is no free record to open the dialog for.
    if (table.IsFull()) {
        toolkit::ShowMessage("Список полон: 1500 позиций. :-((");
        return;
    }
    const bool wasEmpty = table.itemCount == 0;
    TFNewPoz& dialog = *app.FNewPoz;
    dialog.EName->setText(EPoisk->text());
    // An empty number box opens unlocked; a filled one stays locked on the last invoice.
    const bool unlocked = dialog.ENak->text().isEmpty();
    dialog.ChNew->setChecked(unlocked);
    dialog.ENak->setEnabled(unlocked);
    dialog.EPrim->setEnabled(unlocked);
    if (toolkit::ShowModal(dialog) != toolkit::ModalResult::Ok) {
        return;
    }
    if (dialog.EName->text().isEmpty()) {
        toolkit::ShowMessage("Позиции без наименования не может быть!");
        return;
    }
    // The boxes refuse what the list cannot hold, but a name copied in from elsewhere is not checked there.
    const auto name = toolkit::ToCp1251(dialog.EName->text());
    const auto number = toolkit::ToCp1251(dialog.ENak->text());
    const auto note = toolkit::ToCp1251(dialog.EPrim->text());
    if (!name || !number || !note) {
        toolkit::ShowMessage(kUnstorableText);
        return;
    }
    const AddResult added = AddPosition(table, *name, !dialog.ChInd->isChecked(), *number, dialog.EKol->Value(), *note);
    if (added.status != AddStatus::Added) {
        return;
    }
    if (added.receipt) {
        // The next opening is locked on this invoice; the note box keeps what was typed.
        dialog.ENak->setText(toolkit::FromCp1251(added.receipt->number));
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
        toolkit::ShowMessage("Нечего удалять... :-((");
        return;
    }
    if (!app.FExit->Confirm(QString::fromUtf8("Вы уверены, что хотите удалить запись из списка?"))) {
        return;
    }
    // The position goes once the user has closed this.
    toolkit::ShowMessage("Ну ладно... :)))");
    if (DeletePosition(table, CurrentIndex()) != PositionStatus::Done) {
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
    TFRedPoz& window = *app.FRedPoz;
    const std::optional<std::string> name = toolkit::ToCp1251(window.EName->text());
    if (!name) {
        toolkit::ShowMessage(kUnstorableText);
        return;
    }
    // With the list emptied while the window stayed open there is no current position to write into.
    if (UpdatePosition(table, CurrentIndex(), *name, window.COst->Value()) != PositionStatus::Done) {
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
