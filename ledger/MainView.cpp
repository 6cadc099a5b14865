#include "ledger/MainView.h"

#include "ledger/GoodsTable.h"
#include "toolkit/Controls.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

// A figure of zero shows as an empty cell.
QString Figure(int32_t value) {
    return value == 0 ? QString() : QString::number(value);
}

bool SameLines(const MainView::ShownLines& shown, const StringGrid& grid, const std::array<nakladnye, kMaxLines>& lines,
               int32_t count) {
    if (!shown.valid || shown.gridVersion != grid.ContentVersion() || shown.count != count) {
        return false;
    }
    for (int j = 0; j < count; ++j) {
        if (shown.quantities[j] != lines[j].quantity || shown.numbers[j] != lines[j].number) {
            return false;
        }
    }
    return true;
}

void FillLines(StringGrid& grid, const std::array<nakladnye, kMaxLines>& lines, int32_t count,
               MainView::ShownLines& shown) {
    if (SameLines(shown, grid, lines, count)) {
        return;
    }
    // Forgotten first: the row count below may raise events that refresh again and come back here.
    shown.valid = false;
    grid.SetRowCount(count == 0 ? 2 : count + 1);
    // Column 0 of row 1 is left alone: without lines it keeps the number it last showed. With lines row 1 is
    // written below; blanking it first would only repaint it.
    if (count == 0) {
        grid.SetCell(1, 1, QString());
        grid.SetCell(2, 1, QString());
    }
    for (int j = 0; j < count; ++j) {
        grid.SetCell(0, j + 1, QString::number(j + 1));
        grid.SetCell(1, j + 1, toolkit::FromCp1251(lines[j].number));
        grid.SetCell(2, j + 1, Figure(lines[j].quantity));
        shown.numbers[j] = lines[j].number;
        shown.quantities[j] = lines[j].quantity;
    }
    shown.count = count;
    shown.gridVersion = grid.ContentVersion();
    shown.valid = true;
}

void ShowNote(QPlainTextEdit& memo, const nakladnye& line, MainView::ShownNote& shown) {
    // Every day move refreshes twice; laying out a long note again each time is most of its cost, and reading
    // the memo's text back to compare would be the rest.
    if (shown.valid && shown.revision == memo.document()->revision() && shown.note == line.note) {
        return;
    }
    const QString note = toolkit::FromCp1251(line.note);
    if (memo.toPlainText() != note) {
        memo.clear();
        memo.appendPlainText(note);
    }
    shown.note = line.note;
    shown.revision = memo.document()->revision();
    shown.valid = true;
}

} // namespace

MainView::MainView(GoodsTable& table, Widgets widgets) : table_(table), widgets_(std::move(widgets)) {
    widgets_.list->SetCellSource([this](int col, int row) { return ListCell(col, row); });
    // A shortfall stands out from stock at a glance; the text, minus and all, stays as it is.
    widgets_.list->SetTextColor([](int col, int, const QString& text) {
        return col >= 2 && text.startsWith(u'-') ? toolkit::kNegativeFigure : QColor();
    });
}

void MainView::WriteHeaders() {
    StringGrid& sales = *widgets_.sales;
    sales.SetCell(0, 0, QString::fromUtf8("Дата"));
    sales.SetCell(0, 1, QString::fromUtf8("Кол"));
    for (int d = 1; d <= kDays; ++d) {
        sales.SetCell(d, 0, QString::number(d));
    }
    const char* listHeaders[7] = {"№", "Наименование", "В наличии", "Ост.на месяц", "Продано", "Получено", "Отписано"};
    for (int c = 0; c < 7; ++c) {
        widgets_.list->SetCell(c, 0, QString::fromUtf8(listHeaders[c]));
    }
    const char* lineHeaders[3] = {"№", "Номер накладной", "Кол"};
    for (int c = 0; c < 3; ++c) {
        for (LineKind kind : kLineKinds) {
            LinesGrid(kind)->SetCell(c, 0, QString::fromUtf8(lineHeaders[c]));
        }
    }
}

int MainView::CurrentIndex() const {
    return widgets_.list->Row() - 1;
}

zemb& MainView::Current() {
    return table_[CurrentIndex()];
}

const zemb& MainView::Current() const {
    return table_[CurrentIndex()];
}

int MainView::CurrentDay() const {
    return widgets_.sales->Col();
}

int MainView::CurrentLine(LineKind kind) const {
    return LinesGrid(kind)->Row() - 1;
}

QString MainView::ShownName() const {
    return widgets_.list->Cell(1, widgets_.list->Row());
}

StringGrid* MainView::LinesGrid(LineKind kind) const {
    return kind == LineKind::Receipt ? widgets_.receipts : widgets_.dispatches;
}

QPlainTextEdit* MainView::NoteMemo(LineKind kind) const {
    return widgets_.noteMemo(kind);
}

std::optional<QString> MainView::ListCell(int col, int row) const {
    if (row < 1 || row > std::max(table_.itemCount(), 1) || col < 0 || col > 6) {
        return std::nullopt;
    }
    const zemb& item = table_[row - 1];
    switch (col) {
    case 0:
        return QString::number(row);
    case 1:
        return toolkit::FromCp1251(item.name);
    case 2:
        return Figure(InStock(item));
    case 3:
        return Figure(item.monthStart);
    case 4:
        return Figure(item.SoldTotal());
    case 5:
        return Figure(ReceivedTotal(item));
    default:
        return Figure(DispatchedTotal(item));
    }
}

void MainView::RefreshList() {
    const int count = table_.itemCount();
    widgets_.list->SetRowCount(count == 0 ? 2 : count + 1);
    // Rewrites rows 1 .. max(itemCount, 1) at once; the grid asks ListCell for the rows it shows,
    // so a refresh costs the same at 1 position as at 1500.
    widgets_.list->RewriteFromSource();
}

void MainView::ShowSaleEntry() {
    const zemb& item = Current();
    const int day = CurrentDay();
    widgets_.saleCaption->setText(QString::fromUtf8("Продажи ") + toolkit::FromCp1251(item.name) +
                                  QString::fromUtf8(" за ") + QString::number(day) + QString::fromUtf8("е число"));
    widgets_.saleValue->SetValue(item.sales[day - 1]);
}

void MainView::RefreshCurrent() {
    // Nested calls from the grids' events may run inside the row-count changes below;
    // each call only renders the table, so the outer call still finishes with the right state.
    const zemb& item = Current();
    for (LineKind kind : kLineKinds) {
        const auto [lines, count] = LinesOf(item, kind);
        FillLines(*LinesGrid(kind), lines, count, shownLines_[static_cast<int>(kind)]);
    }
    for (int d = 1; d <= kDays; ++d) {
        widgets_.sales->SetCell(d, 1, Figure(item.sales[d - 1]));
    }
    ShowSaleEntry();
    // The invoice grids' current rows already lie inside the row counts set above.
    for (LineKind kind : kLineKinds) {
        ShowNote(*NoteMemo(kind), LinesOf(item, kind).lines[CurrentLine(kind)], shownNotes_[static_cast<int>(kind)]);
    }
    if (currentShown) {
        currentShown();
    }
}
