#pragma once

#include "toolkit/LazyWindow.h"

#include <functional>
#include <memory>

class ListChanges;
class MainView;
class QWidget;
class DiskCalls;
class TFImportCsv;

namespace toolkit {
class FileDialog;
}

// The spreadsheet commands of the "Файл" menu: the export of the list as CSV in either form, and the import of
// a spreadsheet's CSV as new positions after a preview of every row, appended in one change (one undo).
class CsvCommands {
public:
    struct Windows {
        // The parent of the two file dialogs.
        QWidget* parent = nullptr;
        toolkit::LazyWindow<TFImportCsv>& preview;
        // Fills the edit-position window anew from the current position.
        std::function<void()> refillEditWindow;
    };

    // The import's change of the list goes through `changes`, as one change; the table is read through it too.
    CsvCommands(ListChanges& changes, MainView& view, Windows windows);
    ~CsvCommands();

    void NExportCsvClick();
    void NImportCsvClick();

    // The export's save dialog: "CSV для Excel (*.csv)" first, then "CSV (*.csv)"; the import's open dialog.
    std::unique_ptr<toolkit::FileDialog> ExportCsvFile;
    std::unique_ptr<toolkit::FileDialog> ImportCsvFile;
    // The disk the export writes through (tests hand in one that fails).
    DiskCalls* disk;

private:
    ListChanges& changes_;
    MainView& view_;
    Windows windows_;
};
