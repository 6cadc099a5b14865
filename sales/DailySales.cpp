/*
 * Sums sales by day and overall through one shared helper, starting from zeros, so an empty table
 * gives zeros and both results agree.
 */
#include "sales/DailySales.h"

namespace {

void Add(DailySales& sums, const zemb& item) {
    for (int d = 0; d < kDays; ++d) {
        sums.days[d] += item.sales[d];
        sums.total += item.sales[d];
    }
}

} // namespace

DailySales PositionSales(const zemb& item) {
    DailySales sums;
    Add(sums, item);
    return sums;
}

DailySales ListSales(const GoodsTable& table) {
    DailySales sums;
    for (int i = 0; i < table.itemCount(); ++i) {
        Add(sums, table[i]);
    }
    return sums;
}
