#include "sales/TFOtchDey.h"

#include "toolkit/Controls.h"
#include "toolkit/PrintedTable.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include "toolkit/GroupBox.h"
#include <QPushButton>

#include <utility>

namespace {

constexpr int kClientWidth = 400;
constexpr int kClientHeight = 347;
constexpr int kBorder = 4;
constexpr int kGroupHeight = 313;

} // namespace

TFOtchDey::TFOtchDey(toolkit::PrintRequest print)
    : toolkit::Form(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                 Qt::MSWindowsFixedSizeDialogHint),
      print_(std::move(print)) {
    setObjectName("FOtchDey");
    setWindowTitle(QString::fromUtf8("Отчет продаж"));
    SetClientSize(kClientWidth, kClientHeight);
    toolkit::Colour(*this, QPalette::Window, toolkit::kSilver);

    const int innerWidth = kClientWidth - 2 * kBorder;
    GB1 = toolkit::MakeGroup(this, "GB1", "", QRect(kBorder, kBorder, innerWidth, kGroupHeight));
    SOtchet = toolkit::MakeReportGrid(GB1, QRect((innerWidth - 385) / 2, 16, 385, 289));
    SOtchet->onDblClick = [this] { SOtchetDblClick(); };
    const int buttonTop = kBorder + kGroupHeight + (kClientHeight - kBorder - kGroupHeight - 25) / 2;
    BBOk = toolkit::MakeCloseButton(this, QPoint((kClientWidth - 120) / 2, buttonTop));
    connect(BBOk, &QPushButton::clicked, this, [this] { BBOkClick(); });
    // Beside "Закрыть", which keeps the focus and Enter.
    BPrint = toolkit::MakeButton(this, "BPrint", "Печать...", QRect(BBOk->geometry().right() + 9, buttonTop, 120, 25));
    // A click leaves the focus on "Закрыть"; Tab still reaches it.
    BPrint->setFocusPolicy(Qt::TabFocus);
    connect(BPrint, &QPushButton::clicked, this, [this] { BPrintClick(); });
    // The report grid comes with its header row, written once here for the whole run.
    toolkit::CentreOnScreen(*this);
}

void TFOtchDey::FormActivate() {
    BBOk->setFocus(Qt::ActiveWindowFocusReason);
}

void TFOtchDey::BBOkClick() {
    CloseWith(toolkit::ModalResult::Ok);
}

void TFOtchDey::SOtchetDblClick() {
    // Closed from inside the double click, so the editor the click opened goes with it.
    SOtchet->CloseEditor();
    CloseWith(toolkit::ModalResult::Cancel);
}

void TFOtchDey::BPrintClick() {
    if (!print_ || table_ == nullptr) {
        return;
    }
    const QString title =
        QString::fromUtf8("Отчет по продажам за ") + QString::number(day_) + QString::fromUtf8("е число");
    const GoodsTable& table = *table_;
    toolkit::TablePages pages(toolkit::ReportTable(
        title, static_cast<int>(rows_.size()),
        [this, &table](int row) { return toolkit::FromCp1251(table[rows_[static_cast<size_t>(row)].index].name); },
        [this](int row) { return rows_[static_cast<size_t>(row)].quantity; }, QuantityTotal(rows_)));
    print_(pages, title + QStringLiteral(".pdf"));
    BBOk->setFocus(Qt::OtherFocusReason);
}

void TFOtchDey::Fill(int day, const GoodsTable& table, const std::vector<DayReportRow>& rows) {
    table_ = &table;
    day_ = day;
    rows_ = rows;
    GB1->setTitle(QString::fromUtf8("Отчет по продажам за ") + QString::number(day) + QString::fromUtf8("е число:"));
    // A grid cut to one row loses its fixed row, so every report starts again from the header and
    // one empty row, and then takes its size once.
    SOtchet->SetRowCount(2);
    SOtchet->SetFixedRows(1);
    SOtchet->SetFixedCols(1);
    SOtchet->SetRowCount(static_cast<int>(rows.size()) + 1);
    int row = 1;
    for (const DayReportRow& line : rows) {
        SOtchet->SetCell(0, row, QString::number(row));
        SOtchet->SetCell(1, row, toolkit::FromCp1251(table[line.index].name));
        SOtchet->SetCell(2, row, QString::number(line.quantity));
        ++row;
    }
}

QString TFOtchDey::SelectedName() const {
    return SOtchet->Cell(1, SOtchet->Row());
}
