/*
 * Gathers a position's five figures in the order of the goods list's columns, then adds them up
 * column by column in 64 bits.
 */
#include "ledger/StockFigures.h"

StockFigures FiguresOf(const zemb& item) {
    return {InStock(item), item.monthStart, item.SoldTotal(), ReceivedTotal(item), DispatchedTotal(item)};
}

StockTotals TotalFigures(const GoodsTable& table) {
    StockTotals totals{};
    for (int i = 0; i < table.itemCount(); ++i) {
        const StockFigures figures = FiguresOf(table[i]);
        for (int f = 0; f < kStockFigures; ++f) {
            totals[f] += figures[f];
        }
    }
    return totals;
}
