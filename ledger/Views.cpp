// The views: the goods list and everything that shows the current position, drawn from the table.
#include "app/TForm1.h"
#include "ledger/GoodsTable.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// A figure of zero shows as an empty cell.
QString Figure(int32_t value) {
    return value == 0 ? QString() : QString::number(value);
}

bool SameLines(const TForm1::ShownLines& shown, const StringGrid& grid, const std::array<nakladnye, kMaxLines>& lines,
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
               TForm1::ShownLines& shown) {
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

void ShowNote(QPlainTextEdit& memo, const nakladnye& line, TForm1::ShownNote& shown) {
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

// The text of goods list cell (col, row) as the table holds it now, for the rows a refresh writes.
std::optional<QString> TForm1::ListCell(int col, int row) const {
    if (row < 1 || row > std::max(table.itemCount, 1) || col < 0 || col > 6) {
        return std::nullopt;
    }
    const zemb& item = table[row - 1];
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

void TForm1::RefreshList() {
    const int count = table.itemCount;
    SSpisok->SetRowCount(count == 0 ? 2 : count + 1);
    // Rewrites rows 1 .. max(itemCount, 1) at once; the grid asks ListCell for the rows it shows,
    // so a refresh costs the same at 1 position as at 1500.
    SSpisok->RewriteFromSource();
}

void TForm1::ShowSaleEntry() {
    const zemb& item = Current();
    const int day = CurrentDay();
    PNameProd->setText(QString::fromUtf8("Продажи ") + toolkit::FromCp1251(item.name) + QString::fromUtf8(" за ") +
                       QString::number(day) + QString::fromUtf8("е число"));
    CKol->SetValue(item.sales[day - 1]);
}

void TForm1::RefreshCurrent() {
    // Nested calls from the grids' events may run inside the row-count changes below;
    // each call only renders the table, so the outer call still finishes with the right state.
    const zemb& item = Current();
    for (LineKind kind : kLineKinds) {
        const auto [lines, count] = LinesOf(item, kind);
        FillLines(*LinesGrid(kind), lines, count, shownLines_[static_cast<int>(kind)]);
    }
    for (int d = 1; d <= kDays; ++d) {
        SProdagi->SetCell(d, 1, Figure(item.sales[d - 1]));
    }
    ShowSaleEntry();
    // The invoice grids' current rows already lie inside the row counts set above.
    for (LineKind kind : kLineKinds) {
        ShowNote(*NoteMemo(kind), LinesOf(item, kind).lines[CurrentLine(kind)], shownNotes_[static_cast<int>(kind)]);
    }
}
