#include "listfile/FileCommands.h"

#include "ledger/GoodsTable.h"
#include "ledger/MainView.h"
#include "ledger/MessageTexts.h"
#include "ledger/StockSheet.h"
#include "listfile/ListFile.h"
#include "toolkit/FileDialog.h"
#include "toolkit/Messages.h"
#include "toolkit/PrintedTable.h"

#include <QFileInfo>

#include <utility>

namespace {

enum class Direction { Reading, Writing };

// Every refusal of the file commands is told here: one message per direction, whatever the reason.
void ShowRefusal(Direction direction, ListError) {
    toolkit::ShowMessage(direction == Direction::Reading ? texts::kCannotOpenFile : texts::kCannotCreateFile);
}

} // namespace

FileCommands::FileCommands(GoodsTable& table, MainView& view, Windows windows)
    : disk(&DiskCalls::System()), table_(table), view_(view), windows_(std::move(windows)) {}

void FileCommands::UpdateTitle() {
    if (windows_.titleChanged) {
        windows_.titleChanged(currentFileName);
    }
}

void FileCommands::BOpenClick() {
    const std::optional<QString> chosen = windows_.open.Execute();
    if (!chosen) {
        return;
    }
    OpenChosenFile(*chosen);
}

void FileCommands::OpenChosenFile(const QString& path, const std::function<void(ListError)>& refused) {
    if (beforeOpen && beforeOpen(path)) {
        ShowOpened(path);
        return;
    }
    // The chosen name is kept even when the file is refused, so a later save writes there.
    currentFileName = path;
    // The whole file is checked before the list is touched, so a refused file leaves it as it was
    // and the new list reuses the old one's storage.
    const ListError error = LoadListFile(currentFileName, table_);
    if (opened) {
        opened(currentFileName, error);
    }
    if (error != ListError::None) {
        if (refused) {
            refused(error);
        }
        ShowRefusal(Direction::Reading, error);
        // Only a file changed by another program while it was read leaves the list changed (empty).
        if (error == ListError::ChangedWhileRead) {
            view_.RefreshList();
            view_.RefreshCurrent();
        }
        return;
    }
    ShowOpened(currentFileName);
}

void FileCommands::ShowOpened(const QString& path) {
    currentFileName = path;
    UpdateTitle();
    view_.RefreshList();
    view_.RefreshCurrent();
    // The edit window shows a position of the list just opened, not one of the list it replaced.
    windows_.refillEditWindow();
    // The list opens all the same: the user is only told that two copies may save over each other.
    if (!lock_.Take(currentFileName)) {
        toolkit::ShowMessage(QString::fromUtf8(texts::kListOpenElsewhere).arg(QFileInfo(currentFileName).fileName()));
    }
}

void FileCommands::BSaveClick() {
    const ListError result = SaveListFile(currentFileName, table_, *disk);
    if (!IsSaved(result)) {
        ShowRefusal(Direction::Writing, result);
        return;
    }
    if (saved) {
        saved(currentFileName);
    }
    // The new list is in place, and open under the name it was saved as: the title names it, and whatever fell
    // short after that is said on its own.
    lock_.Take(currentFileName);
    UpdateTitle();
    if (result == ListError::SavedWithoutBackup || result == ListError::SavedWithoutBackupNotSynced) {
        toolkit::ShowMessage(QString::fromUtf8(texts::kSavedWithoutBackup).arg(QFileInfo(currentFileName).fileName()));
    }
    if (result == ListError::SavedNotSynced || result == ListError::SavedWithoutBackupNotSynced) {
        toolkit::ShowMessage(texts::kSavedNotSynced);
    }
}

void FileCommands::SaveAsClick() {
    const std::optional<QString> chosen = windows_.saveAs.Execute();
    if (!chosen) {
        return;
    }
    // The extension is added even to a name that already ends with it.
    currentFileName = *chosen + ".zmb";
    BSaveClick();
}

void FileCommands::NPrintClick() {
    if (!windows_.print) {
        return;
    }
    toolkit::TablePages sheet(StockSheet(table_, currentFileName));
    windows_.print(sheet, QFileInfo(currentFileName).completeBaseName() + QStringLiteral(".pdf"));
}
