#include "app/TForm1.h"

#include "ledger/GoodsTable.h"
#include "listfile/ListFile.h"
#include "toolkit/FileDialog.h"
#include "toolkit/Messages.h"

namespace {

// Where a list file is read before it replaces the list; it holds no positions otherwise. Made at the
// first open and kept, so no fresh table is built for each file.
GoodsTable& ReadingTable() {
    static GoodsTable reading;
    return reading;
}

} // namespace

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
    // A refused file leaves the list as it was.
    GoodsTable& reading = ReadingTable();
    if (LoadListFile(currentFileName, reading) != ListError::None) {
        toolkit::ShowMessage("Файл не удается открыть... :(");
        return;
    }
    table.TakeFrom(reading);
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
