#pragma once

#include "listfile/CsvImport.h"
#include "toolkit/Form.h"

class GroupBox;
class QLabel;
class QPushButton;
class StringGrid;

// The import's preview: every row of the chosen file with what it adds to the list or why it cannot, before
// anything is written. "Добавить" gives Ok (it is there only when some row can be added); "Отмена", Escape, the
// close box and Alt+F4 give Cancel. Worked by keyboard: the grid has the focus first, Tab goes on to the buttons.
// Built once and reused; each Fill shows one file.
class TFImportCsv : public toolkit::Form {
    Q_OBJECT
public:
    TFImportCsv();

    // Shows `import`, read from the file `fileName`; the import must outlive the window's showing.
    void Fill(const QString& fileName, const CsvImport& import);
    // Lets go of the import shown, once the window has closed.
    void Clear();

    // The grid's texts: the row's number in the file, what becomes of it, the name, the opening quantity and the
    // 31 days (a figure of 0 shows as an empty cell, as in the main window).
    static QString Verdict(const ImportRow& row);

    void FormActivate() override;
    void BDobavitClick();
    void BOtmenaClick();

    QLabel* LFile = nullptr;
    QLabel* LTotal = nullptr;
    StringGrid* SStroki = nullptr;
    QPushButton* BDobavit = nullptr;
    QPushButton* BOtmena = nullptr;

private:
    const CsvImport* import_ = nullptr;
};
