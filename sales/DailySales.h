#pragma once

#include "ledger/GoodsTable.h"

#include <array>
#include <cstdint>

// A month of sales by day, as the sales chart shows it: one position's or the whole list's. The list's day
// over 1500 positions and a month's total do not fit 32 bits at the extreme, so these sums are taken in 64.
struct DailySales {
    std::array<int64_t, kDays> days{};
    int64_t total = 0;

    bool operator==(const DailySales&) const = default;
};

DailySales PositionSales(const zemb& item);
// Day by day, the sum over every position in use.
DailySales ListSales(const GoodsTable& table);
