#pragma once

#include "invoices/InvoiceOps.h"
#include "toolkit/Form.h"
#include "toolkit/PrintDocument.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GoodsTable;
class StringGrid;
class GroupBox;
class QPlainTextEdit;
class QPushButton;

// The invoice report: every line of one invoice across the list, with the note of the line it
// was asked for. "Печать..." beside "Закрыть" prints the report as it was made: its title and note, its rows and
// the total of their quantities. Created once; each report fills it anew.
class TFOtchetNakl : public toolkit::Form {
    Q_OBJECT
public:
    // The rows show the names of `table`'s positions.
    explicit TFOtchetNakl(const GoodsTable& table, toolkit::PrintRequest print = {});

    void FormActivate() override;
    void BBOkClick();
    void BPrintClick();

    // The report of the invoice `number` (Windows-1251), with `note` in the memo and `rows` in the grid.
    void Fill(std::string_view number, std::string_view note, std::vector<ReportRow> rows);

    GroupBox* Name = nullptr;
    QPlainTextEdit* MPrim = nullptr;
    StringGrid* SOtchet = nullptr;
    QPushButton* BBOk = nullptr;
    QPushButton* BPrint = nullptr;

private:
    void FormCreate();
    std::optional<QString> ReportCell(int col, int row) const;

    const GoodsTable& table_;
    toolkit::PrintRequest print_;
    std::vector<ReportRow> rows_;
    QString number_;
    QString note_;
};
