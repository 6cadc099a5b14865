// Command handlers of the goods list and the goods list grid's events, members of the main window.
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "goods/GoodsOps.h"
#include "goods/TFNewPoz.h"
#include "toolkit/Messages.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/TextCodec.h"

#include <QCheckBox>
#include <QLineEdit>

void TForm1::SSpisokSelectCell(int, int, bool&) {
    RefreshCurrent();
}

// Also raised when a command sets the current row, but not when the list's shrinking moves it.
void TForm1::SSpisokClick() {
    // The edit-position window is refilled here, before the views, once it exists.
    RefreshCurrent();
}

void TForm1::NNewClick() {
    // There is no free record to open the dialog for.
    if (table.IsFull()) {
        toolkit::ShowMessage("Список полон: 1500 позиций. :-((");
        return;
    }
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
        toolkit::ShowMessage("В тексте есть символ, который в список не записать... :-((");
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
}
