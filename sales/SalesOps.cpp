/*
 * Day and month arithmetic on the goods table, with no user interface: callers get back a status
 * or a report and decide what to tell the user. Operations that need positions ask itemCount()
 * first and answer NoPositions with the table untouched. MakeDayReport keeps slot indexes rather
 * than names, so its rows fit the table only until positions move or go.
 */
#include "sales/SalesOps.h"

#include <algorithm>

namespace {

// Lines at `count` and beyond are not touched. The count is the loop's bound, so it drops to 0
// only afterwards.
void EmptyLines(std::array<nakladnye, kMaxLines>& lines, int32_t& count) {
    for (int j = 0; j < count; ++j) {
        MakeEmpty(lines[j]);
    }
    count = 0;
}

} // namespace

SalesStatus CheckPositions(const GoodsTable& table) {
    return table.itemCount() == 0 ? SalesStatus::NoPositions : SalesStatus::Done;
}

SalesStatus StoreSale(GoodsTable& table, int index, int day, int32_t value) {
    if (table.itemCount() == 0) {
        return SalesStatus::NoPositions;
    }
    // Days count from 1 and the array from 0: day 31 lands in sales[30]. Neither day nor index is
    // checked here.
    table[index].sales[day - 1] = value;
    return SalesStatus::Done;
}

SalesStatus ClearDay(GoodsTable& table, int day) {
    const int count = table.itemCount();
    if (count == 0) {
        return SalesStatus::NoPositions;
    }
    for (int i = 0; i < count; ++i) {
        table[i].sales[day - 1] = 0;
    }
    return SalesStatus::Done;
}

DayReport MakeDayReport(const GoodsTable& table, int day) {
    const int count = table.itemCount();
    DayReport report;
    if (count == 0) {
        report.status = DayReportStatus::NoPositions;
        return report;
    }
    for (int i = 0; i < count; ++i) {
        // Negative sales are listed like any other; only 0 means nothing sold.
        if (const int32_t sold = table[i].sales[day - 1]; sold != 0) {
            report.rows.push_back({i, sold});
        }
    }
    if (report.rows.empty()) {
        report.status = DayReportStatus::NoSales;
    }
    return report;
}

int64_t QuantityTotal(const std::vector<DayReportRow>& rows) {
    int64_t total = 0;
    for (const DayReportRow& row : rows) {
        total += row.quantity;
    }
    return total;
}

std::optional<int> FindFirstByName(const GoodsTable& table, const std::string& name) {
    for (int i = 0; i < table.itemCount(); ++i) {
        if (table[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

SalesStatus ZeroOpenings(GoodsTable& table) {
    const int count = table.itemCount();
    if (count == 0) {
        return SalesStatus::NoPositions;
    }
    for (int i = 0; i < count; ++i) {
        table[i].monthStart = 0;
    }
    return SalesStatus::Done;
}

SalesStatus StartNewMonth(GoodsTable& table) {
    const int count = table.itemCount();
    if (count == 0) {
        return SalesStatus::NoPositions;
    }
    for (int i = 0; i < count; ++i) {
        zemb& item = table[i];
        // Taken before anything is cleared, and wrapping exactly as the stock the list shows.
        item.monthStart = InStock(item);
        // The sales and lines may go now that monthStart holds their result: 4 at opening, 6
        // received and 1 sold open the next month with 9.
        item.ClearSales();
        EmptyLines(item.receipts, item.receiptCount);
        EmptyLines(item.dispatches, item.dispatchCount);
    }
    return SalesStatus::Done;
}
