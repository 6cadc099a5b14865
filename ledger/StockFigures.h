#pragma once

#include "ledger/GoodsTable.h"

#include <array>
#include <cstdint>

// The five figures of the goods list, in its column order: in stock, start of month, sold, received, dispatched.
inline constexpr int kStockFigures = 5;
using StockFigures = std::array<int32_t, kStockFigures>;
// Their column totals over a whole list. A figure is a 32-bit quantity, but 1500 of them at the extreme add up
// beyond 32 bits: the totals are summed in 64.
using StockTotals = std::array<int64_t, kStockFigures>;

// A position's figures as the goods list shows them.
StockFigures FiguresOf(const zemb& item);
// The totals of the figures of every position in use; all zero for an empty list.
StockTotals TotalFigures(const GoodsTable& table);
