/*
 * Checks that sales are summed per day and in total for one position and for the whole list, and
 * that a day report's quantities add up, with values at INT32_MAX whose sums fit only in 64 bits.
 */
#include "sales/DailySales.h"
#include "sales/SalesOps.h"
#include "support/ListBuilder.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(DailySales, OfAPositionAreItsDaysAndTheirTotal) {
    GoodsTable table;
    ListBuilder(table).Position("Хлеб").Sale(1, 4).Sale(2, -1).Sale(31, INT32_MAX).Sale(30, INT32_MAX);
    DailySales expected;
    expected.days[0] = 4;
    expected.days[1] = -1;
    expected.days[29] = INT32_MAX;
    expected.days[30] = INT32_MAX;
    // Days 1 and 2 give 4 - 1 = 3, and days 30 and 31 add INT32_MAX each; day n is at index n - 1.
    expected.total = 3 + 2LL * INT32_MAX;
    EXPECT_EQ(PositionSales(table[0]), expected);
}

TEST(DailySales, OfTheListAddUpEachDayOverThePositionsInUse) {
    GoodsTable table;
    EXPECT_EQ(ListSales(table), DailySales{});
    ListBuilder(table).Position("А").Sale(5, INT32_MAX).Position("Б").Sale(5, INT32_MAX).Sale(6, -2);
    DailySales expected;
    expected.days[4] = 2LL * INT32_MAX;
    expected.days[5] = -2;
    expected.total = 2LL * INT32_MAX - 2;
    EXPECT_EQ(ListSales(table), expected);
}

TEST(DayReport, TotalOfItsQuantitiesDoesNotWrap) {
    EXPECT_EQ(QuantityTotal(std::vector<DayReportRow>{}), 0);
    const std::vector<DayReportRow> rows = {{0, INT32_MAX}, {1, INT32_MAX}, {2, -3}};
    EXPECT_EQ(QuantityTotal(rows), 2LL * INT32_MAX - 3);
}

} // namespace
