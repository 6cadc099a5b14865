/*
 * Runs the CSV export and import from the file dialog to the closing message. Export writes the
 * table straight to the chosen file. Import parses the file into judged rows, shows them in a
 * modal preview, and changes the list only once that is accepted; each earlier way out leaves the
 * list as it was. The views and the edit window are refreshed after a successful append.
 */
#include "listfile/CsvCommands.h"

#include "changes/ListChanges.h"
#include "ledger/GoodsTable.h"
#include "ledger/MainView.h"
#include "ledger/MessageTexts.h"
#include "listfile/CsvImport.h"
#include "listfile/ListCsv.h"
#include "listfile/SafeWrite.h"
#include "listfile/TFImportCsv.h"
#include "toolkit/FileDialog.h"
#include "toolkit/Form.h"
#include "toolkit/Messages.h"

#include <utility>

namespace {

const char* Refusal(ImportError error) {
    switch (error) {
    case ImportError::TooLarge:
        return texts::kCsvTooLarge;
    case ImportError::NotText:
        return texts::kCsvNotText;
    case ImportError::Empty:
        return texts::kCsvEmpty;
    case ImportError::None:
    case ImportError::CannotOpen:
    case ImportError::CannotRead:
        // Failures to open and to read share the general message below; None is listed only to
        // complete the switch, as the import asks for a text only after an error.
        break;
    }
    return texts::kCannotOpenFile;
}

} // namespace

CsvCommands::CsvCommands(ListChanges& changes, MainView& view, Windows windows)
    : disk(&DiskCalls::System()), changes_(changes), view_(view), windows_(std::move(windows)) {
    ExportCsvFile = std::make_unique<toolkit::FileDialog>(windows_.parent, toolkit::FileDialog::Kind::Save,
                                                          QString::fromUtf8("CSV для Excel"), "*.csv");
    ExportCsvFile->AddFilter(QStringLiteral("CSV"), "*.csv");
    ExportCsvFile->SetDefaultSuffix(QStringLiteral("csv"));
    ExportCsvFile->SetTitle(QString::fromUtf8("Экспорт в CSV"));
    ImportCsvFile = std::make_unique<toolkit::FileDialog>(windows_.parent, toolkit::FileDialog::Kind::Open,
                                                          QString::fromUtf8("Таблицы CSV"), "*.csv *.txt");
    ImportCsvFile->AddFilter(QString::fromUtf8("Все файлы"), "*");
    ImportCsvFile->SetTitle(QString::fromUtf8("Импорт из CSV"));
}

CsvCommands::~CsvCommands() = default;

void CsvCommands::NExportCsvClick() {
    const std::optional<QString> chosen = ExportCsvFile->Execute();
    if (!chosen) {
        return;
    }
    // Filter 0 is the one given to the dialog's constructor and the added one follows it, so
    // reordering the filters would swap the two forms.
    const CsvForm form = ExportCsvFile->ChosenFilter() == 0 ? CsvForm::Excel : CsvForm::Plain;
    const ListError result = SaveListCsv(*chosen, changes_.table, form, *disk);
    if (!IsSaved(result)) {
        toolkit::ShowMessage(texts::kCannotCreateFile);
        return;
    }
    // The file is in place; only the disk's confirmation is missing, as a save can find.
    if (result == ListError::SavedNotSynced) {
        toolkit::ShowMessage(texts::kSavedNotSynced);
    }
}

void CsvCommands::NImportCsvClick() {
    // Checked before the dialog, so that no file is chosen and previewed for a list that cannot
    // take a single row.
    if (changes_.table.IsFull()) {
        toolkit::ShowMessage(texts::kListFull);
        return;
    }
    const std::optional<QString> chosen = ImportCsvFile->Execute();
    if (!chosen) {
        return;
    }
    // The second argument is the room left: with 1498 positions it is 2, and a third acceptable
    // row is marked ListFull instead of Add.
    const CsvImport import = ReadCsvImport(*chosen, kMaxItems - changes_.table.itemCount());
    if (import.error != ImportError::None) {
        toolkit::ShowMessage(Refusal(import.error));
        return;
    }
    TFImportCsv& preview = *windows_.preview;
    preview.Fill(*chosen, import);
    const toolkit::ModalResult result = toolkit::ShowModal(preview);
    // Emptied whether accepted or cancelled; the positions appended below are taken from the
    // import itself, not from the window.
    preview.Clear();
    if (result != toolkit::ModalResult::Ok) {
        return;
    }
    // Only rows judged Add become positions, so refused rows are left out without stopping the
    // rest.
    if (changes_.AppendPositions(ImportedPositions(import)) != AddStatus::Added) {
        toolkit::ShowMessage(texts::kListFull);
        return;
    }
    view_.RefreshList();
    view_.RefreshCurrent();
    windows_.refillEditWindow();
}
