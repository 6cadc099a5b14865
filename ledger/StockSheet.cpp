/*
 * Builds the printable goods list: headings and totals are fixed at once, while each row's texts
 * are made from the table when its callback is called.
 */
#include "ledger/StockSheet.h"

#include "ledger/GoodsTable.h"
#include "ledger/StockFigures.h"
#include "toolkit/PagePainting.h"
#include "toolkit/TextCodec.h"

#include <QFileInfo>

toolkit::PrintedTable StockSheet(const GoodsTable& table, const QString& listPath) {
    toolkit::PrintedTable sheet;
    sheet.title = QFileInfo(listPath).fileName();
    sheet.date = toolkit::PrintedDate();
    for (const char* head : {"№", "Наименование", "В наличии", "Ост.на месяц", "Продано", "Получено", "Отписано"}) {
        sheet.columns.push_back({QString::fromUtf8(head), true});
    }
    sheet.columns[1].figures = false;
    sheet.rowCount = table.itemCount();
    // Holds the table by reference, so a row shows the table's contents at the time of the call,
    // whereas the totals below are already computed.
    sheet.row = [&table](int row) {
        const zemb& item = table[row];
        QStringList texts{QString::number(row + 1), toolkit::FromCp1251(item.name)};
        for (int32_t figure : FiguresOf(item)) {
            texts << (figure == 0 ? QString() : QString::number(figure));
        }
        return texts;
    };
    const StockTotals totals = TotalFigures(table);
    // Two leading cells, for the number and the name, put the five totals under their own columns.
    sheet.totals = {QString(), QString::fromUtf8("Итого")};
    for (int64_t total : totals) {
        sheet.totals << QString::number(total);
    }
    return sheet;
}
