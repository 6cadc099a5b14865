#include "invoices/TFOtchetNakl.h"

#include "ledger/GoodsTable.h"
#include "toolkit/Controls.h"
#include "toolkit/PrintedTable.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"
#include "toolkit/WindowTitle.h"

#include "toolkit/GroupBox.h"
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

TFOtchetNakl::TFOtchetNakl(const GoodsTable& table, toolkit::PrintRequest print)
    : toolkit::Form(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                 Qt::MSWindowsFixedSizeDialogHint),
      table_(table), print_(std::move(print)) {
    setObjectName("FOtchetNakl");
    // 16 pixels wider than the form was drawn, for "Печать..." beside "Закрыть" with the grid's margin after it.
    SetClientSize(416, 369);
    // The group fills the window inside its 4-pixel margin.
    Name = toolkit::MakeGroup(this, "Name", "Примечание к накладной:", QRect(4, 4, 408, 361));
    MPrim = new QPlainTextEdit(Name);
    MPrim->setObjectName("MPrim");
    MPrim->setGeometry(8, 16, 385, 31);
    SOtchet = toolkit::MakeReportGrid(Name, QRect(8, 64, 385, 265));
    BBOk = toolkit::MakeCloseButton(Name, QPoint(152, 336));
    connect(BBOk, &QPushButton::clicked, this, [this] { BBOkClick(); });
    BPrint = toolkit::MakeButton(Name, "BPrint", "Печать...", QRect(280, 336, 120, 25));
    // A click leaves the focus on "Закрыть"; Tab still reaches it.
    BPrint->setFocusPolicy(Qt::TabFocus);
    connect(BPrint, &QPushButton::clicked, this, [this] { BPrintClick(); });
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

void TFOtchetNakl::BPrintClick() {
    if (!print_) {
        return;
    }
    const QString title = QString::fromUtf8("Накладная ") + number_;
    toolkit::PrintedTable report = toolkit::ReportTable(
        title, static_cast<int>(rows_.size()),
        [this](int row) { return toolkit::FromCp1251(table_[rows_[static_cast<size_t>(row)].position].name); },
        [this](int row) { return rows_[static_cast<size_t>(row)].quantity; }, QuantityTotal(rows_));
    if (!note_.isEmpty()) {
        report.notes << Name->title() + QLatin1Char(' ') + note_;
    }
    toolkit::TablePages pages(std::move(report));
    print_(pages, title + QStringLiteral(".pdf"));
    BBOk->setFocus(Qt::OtherFocusReason);
}

void TFOtchetNakl::Fill(std::string_view number, std::string_view note, std::vector<ReportRow> rows) {
    number_ = toolkit::FromCp1251(number);
    note_ = toolkit::FromCp1251(note);
    setWindowTitle(toolkit::TitleText(QString::fromUtf8("Накладная ") + number_));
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
