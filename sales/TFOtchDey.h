#pragma once

#include "sales/SalesOps.h"
#include "toolkit/Form.h"
#include "toolkit/PrintDocument.h"

#include <vector>

class GroupBox;
class QPushButton;
class StringGrid;

// The day sales report: one row per position sold on the day. "Закрыть" gives Ok; a double click
// anywhere in the grid, the close box and Alt+F4 give Cancel, which asks the caller to go to the
// position of the selected row. "Печать..." beside "Закрыть" prints the report as it was made: its title, its
// rows and the total of their quantities. Created once and reused; the grid keeps its header row throughout.
class TFOtchDey : public toolkit::Form {
    Q_OBJECT
public:
    explicit TFOtchDey(toolkit::PrintRequest print = {});

    // Writes the caption for `day` and one row per report row, names taken from `table`.
    void Fill(int day, const GoodsTable& table, const std::vector<DayReportRow>& rows);
    // The name cell of the selected row, as the grid shows it (the user may have edited it).
    QString SelectedName() const;

    void FormActivate() override;
    void BBOkClick();
    void SOtchetDblClick();
    void BPrintClick();

    GroupBox* GB1 = nullptr;
    StringGrid* SOtchet = nullptr;
    QPushButton* BBOk = nullptr;
    QPushButton* BPrint = nullptr;

private:
    toolkit::PrintRequest print_;
    // The last report, for its print.
    const GoodsTable* table_ = nullptr;
    int day_ = 0;
    std::vector<DayReportRow> rows_;
};
