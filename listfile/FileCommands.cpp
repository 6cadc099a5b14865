#include "app/TForm1.h"

#include "ledger/GoodsTable.h"
#include "listfile/ListFile.h"
#include "toolkit/FileDialog.h"
#include "toolkit/Messages.h"

void TForm1::BOpenClick() {
    const std::optional<QString> chosen = OpenFile->Execute();
    if (!chosen) {
        return;
    }
    OpenChosenFile(*chosen);
}

void TForm1::OpenChosenFile(const QString& path) {
    // The chosen name is kept even when the file is refused, so a later save writes there.
    currentFileName = path;
    // The whole file is checked before the list is touched, so a refused file leaves it as it was
    // and the new list reuses the old one's storage.
    const ListError error = LoadListFile(currentFileName, table);
    if (error != ListError::None) {
        toolkit::ShowMessage("Файл не удается открыть... :(");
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
    // The edit window shows a position of the list just opened, not one of the list it replaced.
    RefillEditWindow();
}

void TForm1::BSaveClick() {
    if (SaveListFile(currentFileName, table) != ListError::None) {
        toolkit::ShowMessage("Файл не удается создать... :(");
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
