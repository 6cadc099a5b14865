#pragma once

#include "toolkit/LazyWindow.h"

#include <functional>
#include <memory>

class GoodsTable;
class MainView;
class QWidget;
class TFImportCsv;

namespace toolkit {
class FileDialog;
}

// The spreadsheet commands of the "Файл" menu: the export of the list as CSV in either form, and the import of
// a spreadsheet's CSV as new positions after a preview of every row.
class CsvCommands {
public:
    struct Windows {
        // The parent of the two file dialogs.
        QWidget* parent = nullptr;
        toolkit::LazyWindow<TFImportCsv>& preview;
        // Fills the edit-position window anew from the current position.
        std::function<void()> refillEditWindow;
    };

    CsvCommands(GoodsTable& table, MainView& view, Windows windows);
    ~CsvCommands();

    void NExportCsvClick();
    void NImportCsvClick();

    // The export's save dialog: "CSV для Excel (*.csv)" first, then "CSV (*.csv)"; the import's open dialog.
    std::unique_ptr<toolkit::FileDialog> ExportCsvFile;
    std::unique_ptr<toolkit::FileDialog> ImportCsvFile;

private:
    GoodsTable& table_;
    MainView& view_;
    Windows windows_;
};
