/*
 * Builds goods tables with ListBuilder and checks each position's five figures, then their sums
 * over the table, against hand-worked arithmetic in the order in stock, month start, sold,
 * received, dispatched.
 */
#include "ledger/StockFigures.h"
#include "support/ListBuilder.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(StockFigures, AreTheGoodsListsFiveInItsColumnOrder) {
    GoodsTable table;
    ListBuilder(table)
        .Position("Хлеб", 10)
        .Receipt("П-1", 5)
        .Receipt("П-2", 2)
        .Dispatch("О-1", 3)
        .Sale(1, 4)
        .Sale(31, -1);
    // In stock 10 + 7 - 3 - 3; opening 10; sold 4 - 1; received 7; dispatched 3.
    EXPECT_EQ(FiguresOf(table[0]), (StockFigures{11, 10, 3, 7, 3}));
}

TEST(StockTotals, AddUpEveryPositionInUseIn64Bits) {
    GoodsTable table;
    EXPECT_EQ(TotalFigures(table), (StockTotals{0, 0, 0, 0, 0}));

    ListBuilder(table).Position("А", INT32_MAX).Position("Б", INT32_MAX).Position("В", -5).Receipt("1", 2).Sale(3, 1);
    // The LL suffix makes the product 64-bit; in plain int it would overflow before being stored.
    const int64_t big = 2LL * INT32_MAX;
    EXPECT_EQ(TotalFigures(table), (StockTotals{big - 5 + 2 - 1, big - 5, 1, 2, 0}));
}

TEST(StockTotals, OfTheLargestFiguresOfAFullListDoNotWrap) {
    GoodsTable table;
    for (int i = 0; i < kMaxItems; ++i) {
        ListBuilder(table).Position("x", INT32_MIN).Sale(1, INT32_MAX);
    }
    // The in-stock total sums the wrapped figures, so here it does not equal the month-start total
    // less the sold total.
    const StockTotals totals = TotalFigures(table);
    // Each position's own figures wrap in 32 bits as the list shows them: INT32_MIN - INT32_MAX is 1.
    EXPECT_EQ(totals[0], int64_t{kMaxItems});
    EXPECT_EQ(totals[1], int64_t{kMaxItems} * INT32_MIN);
    EXPECT_EQ(totals[2], int64_t{kMaxItems} * INT32_MAX);
}

} // namespace
