#include "sales/SalesOps.h"

#include "support/TestCases.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

struct Sale {
    int day;
    int32_t quantity;
};

// A position stated in one line: name, opening quantity, receipt and dispatch quantities, sales by day.
struct Position {
    std::string name;
    int32_t monthStart = 0;
    std::vector<int32_t> receipts;
    std::vector<int32_t> dispatches;
    std::vector<Sale> sales;
};

Position Pos(std::string name, int32_t monthStart = 0, std::vector<int32_t> receipts = {},
             std::vector<int32_t> dispatches = {}, std::vector<Sale> sales = {}) {
    return {std::move(name), monthStart, std::move(receipts), std::move(dispatches), std::move(sales)};
}

void Fill(GoodsTable& table, const std::vector<Position>& positions) {
    for (const Position& p : positions) {
        zemb& item = table[table.itemCount++];
        item.name = p.name;
        item.monthStart = p.monthStart;
        for (int32_t q : p.receipts) {
            item.receipts[item.receiptCount] = {"R" + std::to_string(item.receiptCount), q, "receipt note"};
            ++item.receiptCount;
        }
        for (int32_t q : p.dispatches) {
            item.dispatches[item.dispatchCount] = {"D" + std::to_string(item.dispatchCount), q, "dispatch note"};
            ++item.dispatchCount;
        }
        for (const Sale& s : p.sales) {
            item.sales[s.day - 1] = s.quantity;
        }
    }
}

// Every operation refuses an empty list and leaves every record as it was.
TEST(SalesOps, EveryOperationRefusesAnEmptyList) {
    GoodsTable table;
    EXPECT_EQ(StoreSale(table, 0, 1, 5), SalesStatus::NoPositions);
    EXPECT_EQ(ClearDay(table, 1), SalesStatus::NoPositions);
    EXPECT_EQ(MakeDayReport(table, 1).status, DayReportStatus::NoPositions);
    EXPECT_EQ(ZeroOpenings(table), SalesStatus::NoPositions);
    EXPECT_EQ(StartNewMonth(table), SalesStatus::NoPositions);
    EXPECT_EQ(table.itemCount, 0);
    EXPECT_TRUE(table[0].IsEmpty());
}

struct StoreCase {
    const char* name;
    int day;
    int32_t before;
    int32_t value;
};

class StoreSaleCases : public testing::TestWithParam<StoreCase> {};

TEST_P(StoreSaleCases, ReplacesThatDayOnly) {
    const StoreCase& c = GetParam();
    GoodsTable table;
    Fill(table, {Pos("A", 0, {}, {}, {{c.day, c.before}}), Pos("B", 0, {}, {}, {{c.day, 9}})});
    zemb expected = table[1];
    expected.sales[c.day - 1] = c.value;

    ASSERT_EQ(StoreSale(table, 1, c.day, c.value), SalesStatus::Done);
    EXPECT_EQ(table[1], expected);
    EXPECT_EQ(table[0].sales[c.day - 1], c.before);
}

INSTANTIATE_TEST_SUITE_P(Sales, StoreSaleCases,
                         testing::Values(StoreCase{"day1_is_index0", 1, 0, 5}, StoreCase{"day31_is_index30", 31, 0, 5},
                                         StoreCase{"replaces_not_adds", 12, 5, 5},
                                         StoreCase{"zero_empties_the_day", 7, 3, 0},
                                         StoreCase{"negative_kept", 2, 4, -3},
                                         StoreCase{"limits_kept", 30, INT_MIN, INT_MAX}),
                         CaseName());

TEST(ClearDay, ZeroesThatDayOfEveryPositionAndNothingElse) {
    GoodsTable table;
    Fill(table,
         {Pos("A", 10, {5}, {2}, {{3, 4}, {4, 1}}), Pos("B", 0, {}, {}, {{3, -7}}), Pos("C", 1, {}, {}, {{2, 6}})});
    std::vector<zemb> expected(table.items.get(), table.items.get() + 3);
    for (zemb& item : expected) {
        item.sales[2] = 0;
    }

    ASSERT_EQ(ClearDay(table, 3), SalesStatus::Done);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table[i], expected[i]) << i;
    }
    EXPECT_EQ(InStock(table[0]), 10 + 5 - 2 - 1);
}

TEST(DayReport, ListsNonZeroSalesInListOrder) {
    GoodsTable table;
    Fill(table, {Pos("A", 0, {}, {}, {{3, 0}}), Pos("B", 0, {}, {}, {{3, 4}}), Pos("C", 0, {}, {}, {{4, 8}}),
                 Pos("D", 0, {}, {}, {{3, -1}})});
    const DayReport report = MakeDayReport(table, 3);
    EXPECT_EQ(report.status, DayReportStatus::Done);
    EXPECT_EQ(report.rows, (std::vector<DayReportRow>{{1, 4}, {3, -1}}));
}

TEST(DayReport, ADayWithoutSalesIsNoSales) {
    GoodsTable table;
    Fill(table, {Pos("A", 0, {}, {}, {{30, 2}}), Pos("B", 0, {}, {}, {})});
    EXPECT_EQ(MakeDayReport(table, 31).status, DayReportStatus::NoSales);
    EXPECT_TRUE(MakeDayReport(table, 31).rows.empty());
    EXPECT_EQ(MakeDayReport(table, 30).rows, (std::vector<DayReportRow>{{0, 2}}));
}

TEST(DayReport, AFullListSoldOnTheDayGivesEveryPosition) {
    GoodsTable table;
    for (int i = 0; i < kMaxItems; ++i) {
        table[i].name = "P";
        table[i].sales[0] = i + 1;
    }
    table.itemCount = kMaxItems;
    const DayReport report = MakeDayReport(table, 1);
    ASSERT_EQ(report.rows.size(), size_t{kMaxItems});
    EXPECT_EQ(report.rows.back(), (DayReportRow{kMaxItems - 1, kMaxItems}));
}

TEST(FindFirstByName, TakesTheFirstByteEqualName) {
    GoodsTable table;
    Fill(table, {Pos("Soap"), Pos("Bread"), Pos("Soap"), Pos("soap")});
    EXPECT_EQ(FindFirstByName(table, "Soap"), 0);
    EXPECT_EQ(FindFirstByName(table, "soap"), 3);
    EXPECT_EQ(FindFirstByName(table, "Bread "), std::nullopt);
    EXPECT_EQ(FindFirstByName(table, ""), std::nullopt);
}

TEST(ZeroOpenings, ClearsOnlyTheOpeningQuantities) {
    GoodsTable table;
    Fill(table, {Pos("A", 10, {5}, {3}, {{1, 2}}), Pos("B", -4, {}, {}, {}), Pos("C", 0, {}, {}, {{31, 1}})});
    std::vector<zemb> expected(table.items.get(), table.items.get() + 3);
    for (zemb& item : expected) {
        item.monthStart = 0;
    }

    ASSERT_EQ(ZeroOpenings(table), SalesStatus::Done);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table[i], expected[i]) << i;
    }
    EXPECT_EQ(InStock(table[0]), 5 - 3 - 2);
    EXPECT_EQ(InStock(table[1]), 0);
}

struct MonthCase {
    const char* name;
    Position position;
    int32_t opening;
};

class NewMonth : public testing::TestWithParam<MonthCase> {};

TEST_P(NewMonth, CarriesTheStockOverAndEmptiesTheMonth) {
    const MonthCase& c = GetParam();
    GoodsTable table;
    Fill(table, {c.position});
    const int32_t stockBefore = InStock(table[0]);

    ASSERT_EQ(StartNewMonth(table), SalesStatus::Done);
    zemb expected;
    expected.name = c.position.name;
    expected.monthStart = c.opening;
    // Every line is emptied, not only uncounted: the record equals a fresh one with name and opening.
    EXPECT_EQ(table[0], expected);
    EXPECT_EQ(InStock(table[0]), stockBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Month, NewMonth,
    testing::Values(MonthCase{"worked_example", Pos("A", 10, {5, 3}, {4}, {{1, 2}, {2, 1}}), 11},
                    MonthCase{"negative_stock", Pos("B", 1, {}, {6}, {{5, 2}}), -7},
                    MonthCase{"nothing_but_the_opening", Pos("C", 42), 42},
                    MonthCase{"sales_only", Pos("D", 0, {}, {}, {{1, -3}, {31, 1}}), 2},
                    MonthCase{"receipt_carries_past_the_top", Pos("E", INT_MAX, {1}), INT_MIN},
                    MonthCase{"dispatch_wraps_past_the_bottom", Pos("F", INT_MIN, {}, {1}), INT_MAX},
                    MonthCase{"sales_wrap_both_ways", Pos("G", 0, {}, {}, {{1, INT_MIN}, {2, INT_MIN}, {3, -1}}), 1},
                    MonthCase{"full_lines", Pos("H", 0, std::vector<int32_t>(30, 2), std::vector<int32_t>(30, 1)), 30}),
    CaseName());

TEST(NewMonthTable, KeepsEveryPositionsStockAndTouchesNoRecordBeyondTheList) {
    GoodsTable table;
    Fill(table,
         {Pos("A", 3, {1}, {}, {{9, 1}}), Pos("B", -5, {}, {2, 2}, {}), Pos("C", INT_MAX, {INT_MAX}, {}, {{1, 1}})});
    std::vector<int32_t> before;
    for (int i = 0; i < 3; ++i) {
        before.push_back(InStock(table[i]));
    }
    ASSERT_EQ(StartNewMonth(table), SalesStatus::Done);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table[i].monthStart, before[i]) << i;
        EXPECT_EQ(InStock(table[i]), before[i]) << i;
    }
    EXPECT_EQ(table.itemCount, 3);
    EXPECT_TRUE(table[3].IsEmpty());
}

} // namespace
