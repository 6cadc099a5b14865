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
    // The file is read into a second table kept for the purpose, so a refused file leaves
    // the list as it was and no fresh table is built for each open.
    if (LoadListFile(currentFileName, app.openBuffer) != ListError::None) {
        toolkit::ShowMessage(QString::fromUtf8("Файл не удается открыть... :("));
        return;
    }
    table.TakeFrom(app.openBuffer);
    UpdateTitle();
    RefreshList();
    RefreshCurrent();
    // The edit window shows a position of the list just opened, not one of the list it replaced.
    RefillEditWindow();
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
