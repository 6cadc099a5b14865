#include "invoices/TFOtchetNakl.h"

#include "ledger/GoodsTable.h"
#include "toolkit/Controls.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"
#include "toolkit/WindowTitle.h"

#include "toolkit/GroupBox.h"
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

TFOtchetNakl::TFOtchetNakl(const GoodsTable& table)
    : toolkit::Form(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                 Qt::MSWindowsFixedSizeDialogHint),
      table_(table) {
    setObjectName("FOtchetNakl");
    SetClientSize(400, 369);
    // The group fills the window inside its 4-pixel margin.
    Name = toolkit::MakeGroup(this, "Name", "Примечание к накладной:", QRect(4, 4, 392, 361));
    MPrim = new QPlainTextEdit(Name);
    MPrim->setObjectName("MPrim");
    MPrim->setGeometry(8, 16, 385, 31);
    SOtchet = toolkit::MakeReportGrid(Name, QRect(8, 64, 385, 265));
    BBOk = toolkit::MakeCloseButton(Name, QPoint(152, 336));
    connect(BBOk, &QPushButton::clicked, this, [this] { BBOkClick(); });
    FormCreate();
}

void TFOtchetNakl::FormCreate() {
    // The header row is written by the report grid itself; the rows come from the last report.
    SOtchet->SetCellSource([this](int col, int row) { return ReportCell(col, row); });
}

void TFOtchetNakl::FormActivate() {
    BBOk->setFocus(Qt::ActiveWindowFocusReason);
}

void TFOtchetNakl::BBOkClick() {
    CloseWith(toolkit::ModalResult::Ok);
}

void TFOtchetNakl::Fill(std::string_view number, std::string_view note, std::vector<ReportRow> rows) {
    setWindowTitle(toolkit::TitleText(QString::fromUtf8("Накладная ") + toolkit::FromCp1251(number)));
    // The group's caption names the note above the lines; the lines are the invoice's.
    SOtchet->setAccessibleName(windowTitle());
    MPrim->clear();
    MPrim->appendPlainText(toolkit::FromCp1251(note));
    rows_ = std::move(rows);
    // The row count is set once and the cells come from the rows as they show, so 45,000 rows
    // cost no more to fill than 3; text typed into a cell stays only until the next report.
    SOtchet->SetRowCount(std::max(static_cast<int>(rows_.size()), 1) + 1);
    SOtchet->RewriteFromSource();
}

std::optional<QString> TFOtchetNakl::ReportCell(int col, int row) const {
    if (row < 1 || row > static_cast<int>(rows_.size())) {
        return std::nullopt;
    }
    const ReportRow& line = rows_[static_cast<size_t>(row) - 1];
    switch (col) {
    case 0:
        return QString::number(row);
    case 1:
        return toolkit::FromCp1251(table_[line.position].name);
    case 2:
        // Unlike the main window's grids, the report writes a quantity of 0 as 0.
        return QString::number(line.quantity);
    default:
        return std::nullopt;
    }
}
