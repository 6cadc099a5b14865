#include "app/TForm1.h"

#include "app/MirvalApp.h"

#include "ledger/GoodsTable.h"
#include "listfile/ListFile.h"
#include "toolkit/FileDialog.h"
#include "toolkit/Messages.h"

void TForm1::BOpenClick() {
    const std::optional<QString> chosen = OpenFile->Execute();
    if (!chosen) {
        return;
    }
    // The chosen name is kept even when the file is refused, so a later save writes there.
    currentFileName = *chosen;
    // The whole file is checked before the list is touched, so a refused file leaves it as it was
    // and the new list reuses the old one's storage.
    const ListError error = LoadListFile(currentFileName, table);
    if (error != ListError::None) {
        toolkit::ShowMessage(QString::fromUtf8("Файл не удается открыть... :("));
        // Only a file changed by another program while it was read leaves the list changed (empty).
        if (error == ListError::ChangedWhileRead) {
            RefreshList();
            RefreshCurrent();
        }
        return;
    }
    UpdateTitle();
    RefreshList();
    RefreshCurrent();
}

void TForm1::BSaveClick() {
    if (SaveListFile(currentFileName, table) != ListError::None) {
        toolkit::ShowMessage(QString::fromUtf8("Файл не удается создать... :("));
        return;
    }
    UpdateTitle();
}

void TForm1::SaveAsClick() {
    const std::optional<QString> chosen = SaveFileAs->Execute();
    if (!chosen) {
        return;
    }
    // The extension is added even to a name that already ends with it.
    currentFileName = *chosen + ".zmb";
    BSaveClick();
}
