/*
 * Checks the sales operations directly on a GoodsTable, with no window involved. ListBuilder fills
 * the table, Positions copies its records, and the copy is given the one change the operation
 * should make. After the operation the whole list is compared with that copy, so side effects on
 * other compared fields show up too. Days are numbered from 1 but stored from index 0, and
 * quantities may be negative or wrap around at the int32_t limits.
 */
#include "sales/SalesOps.h"

#include "support/ListBuilder.h"
#include "support/TestCases.h"
#include "toolkit/TextCodec.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

namespace {

// Returns copies, so the expected list must be taken before the operation runs; taken afterwards
// it would match whatever was done.
std::vector<zemb> Positions(const GoodsTable& table) {
    return {table.items.get(), table.items.get() + table.itemCount()};
}

// Every operation refuses an empty list and leaves every record as it was.
TEST(SalesOps, EveryOperationRefusesAnEmptyList) {
    GoodsTable table;
    EXPECT_EQ(StoreSale(table, 0, 1, 5), SalesStatus::NoPositions);
    EXPECT_EQ(ClearDay(table, 1), SalesStatus::NoPositions);
    EXPECT_EQ(MakeDayReport(table, 1).status, DayReportStatus::NoPositions);
    EXPECT_EQ(ZeroOpenings(table), SalesStatus::NoPositions);
    EXPECT_EQ(StartNewMonth(table), SalesStatus::NoPositions);
    EXPECT_EQ(table.itemCount(), 0);
    // Slot 0 can be read even though the list has no positions. It must still be empty, which
    // shows that the refused sale of 5 was not written there.
    EXPECT_TRUE(table[0].IsEmpty());
}

struct StoreCase {
    const char* name;
    int day;
    int32_t before;
    int32_t value;
};

class StoreSaleCases : public testing::TestWithParam<StoreCase> {};

// Both positions start with the same quantity on the same day, so a sale written to the first
// instead of the second, or to both, breaks the comparison.
TEST_P(StoreSaleCases, ReplacesThatDayOfThatPositionOnly) {
    const StoreCase& c = GetParam();
    GoodsTable table;
    ListBuilder(table).Position("А").Sale(c.day, c.before).Position("Б", 3).Receipt("1", 2).Sale(c.day, c.before);
    std::vector<zemb> expected = Positions(table);
    expected[1].sales[c.day - 1] = c.value;

    ASSERT_EQ(StoreSale(table, 1, c.day, c.value), SalesStatus::Done);
    EXPECT_EQ(Positions(table), expected);
}

// Adding instead of replacing would give 10 in "replaces_not_adds", and INT_MIN + INT_MAX = -1 in
// "limits_kept".
INSTANTIATE_TEST_SUITE_P(Sales, StoreSaleCases,
                         testing::Values(StoreCase{"day1_is_index0", 1, 0, 5}, StoreCase{"day31_is_index30", 31, 0, 5},
                                         StoreCase{"replaces_not_adds", 12, 5, 5},
                                         StoreCase{"zero_empties_the_day", 7, 3, 0},
                                         StoreCase{"negative_kept", 2, 4, -3},
                                         StoreCase{"limits_kept", 30, INT_MIN, INT_MAX}),
                         CaseName());

TEST(ClearDay, ZeroesThatDayOfEveryPositionAndNothingElse) {
    GoodsTable table;
    ListBuilder(table)
        .Position("А", 10)
        .Receipt("1", 5)
        .Dispatch("2", 2)
        .Sale(3, 4)
        .Sale(4, 1)
        .Position("Б")
        .Sale(3, -7)
        .Position("В", 1)
        .Sale(2, 6);
    std::vector<zemb> expected = Positions(table);
    for (zemb& item : expected) {
        // Day 3 is index 2. The sales on day 4 of the first position and day 2 of the third are
        // the neighbours that must survive.
        item.sales[2] = 0;
    }

    ASSERT_EQ(ClearDay(table, 3), SalesStatus::Done);
    EXPECT_EQ(Positions(table), expected);
    // The cleared sale of 4 returns to stock, which rises from 8 to 12; the sale of 1 on day 4
    // still counts.
    EXPECT_EQ(InStock(table[0]), 10 + 5 - 2 - 1);
}

TEST(DayReport, ListsTheNonZeroSalesInListOrder) {
    GoodsTable table;
    ListBuilder(table).Position("А").Position("Б").Sale(3, 4).Position("В").Sale(4, 8).Position("Г").Sale(3, -1);
    const DayReport report = MakeDayReport(table, 3);
    EXPECT_EQ(report.status, DayReportStatus::Done);
    // Each row holds the position's index from 0 and its quantity. Index 0 has no sales and index
    // 2 sold on another day, so both are left out, while a negative quantity is listed.
    EXPECT_EQ(report.rows, (std::vector<DayReportRow>{{1, 4}, {3, -1}}));
}

TEST(DayReport, ADayWithoutSalesIsRefused) {
    GoodsTable table;
    ListBuilder(table).Position("А").Sale(30, 2).Position("Б");
    EXPECT_EQ(MakeDayReport(table, 31).status, DayReportStatus::NoSales);
    EXPECT_TRUE(MakeDayReport(table, 31).rows.empty());
    EXPECT_EQ(MakeDayReport(table, 30).rows, (std::vector<DayReportRow>{{0, 2}}));
}

TEST(DayReport, AFullListSoldOnTheDayGivesEveryPosition) {
    GoodsTable table;
    ListBuilder list(table);
    for (int i = 0; i < kMaxItems; ++i) {
        // Quantities run from 1 to kMaxItems, so the last row identifies its position by both
        // index and quantity.
        list.Position("П").Sale(1, i + 1);
    }
    const DayReport report = MakeDayReport(table, 1);
    ASSERT_EQ(report.rows.size(), size_t{kMaxItems});
    EXPECT_EQ(report.rows.back(), (DayReportRow{kMaxItems - 1, kMaxItems}));
}

TEST(FindFirstByName, TakesTheFirstByteEqualName) {
    GoodsTable table;
    ListBuilder(table).Position("Мыло").Position("Хлеб").Position("Мыло").Position("мыло");
    // Names are searched as CP1251 bytes, so letter case and a trailing space matter. The
    // duplicate at index 2 is never returned, because index 0 matches first.
    const auto Find = [&](const char* name) { return FindFirstByName(table, *toolkit::ToCp1251(U(name))); };
    EXPECT_EQ(Find("Мыло"), 0);
    EXPECT_EQ(Find("мыло"), 3);
    EXPECT_EQ(Find("Хлеб "), std::nullopt);
    EXPECT_EQ(Find(""), std::nullopt);
}

TEST(ZeroOpenings, ClearsOnlyTheOpeningQuantities) {
    GoodsTable table;
    ListBuilder(table).Position("А", 10).Receipt("1", 5).Dispatch("2", 3).Sale(1, 2).Position("Б", -4).Position("В");
    std::vector<zemb> expected = Positions(table);
    for (zemb& item : expected) {
        item.monthStart = 0;
    }

    ASSERT_EQ(ZeroOpenings(table), SalesStatus::Done);
    EXPECT_EQ(Positions(table), expected);
    // Without the opening of 10 the stock drops from 10 to 0.
    EXPECT_EQ(InStock(table[0]), 5 - 3 - 2);
}

struct MonthCase {
    const char* name;
    // Builds the single position under test, which the test then reads at index 0.
    std::function<void(ListBuilder&)> position;
    int32_t opening;
};

class NewMonth : public testing::TestWithParam<MonthCase> {};

TEST_P(NewMonth, CarriesTheStockOverAndEmptiesTheMonth) {
    const MonthCase& c = GetParam();
    GoodsTable table;
    ListBuilder list(table);
    c.position(list);
    const int32_t stockBefore = InStock(table[0]);

    ASSERT_EQ(StartNewMonth(table), SalesStatus::Done);
    // The opening comes from the case, not from InStock, so a mistake shared by InStock and
    // StartNewMonth would still be caught.
    zemb expected;
    expected.name = table[0].name;
    expected.monthStart = c.opening;
    // Every line is emptied, not only uncounted: the record equals a fresh one with a name and an opening.
    EXPECT_EQ(table[0], expected);
    EXPECT_EQ(InStock(table[0]), stockBefore);
}

// Stock arithmetic wraps. In "sales_wrap_both_ways" the two INT_MIN sales add up to 0, the third
// makes the total -1, and 0 - (-1) leaves 1.
INSTANTIATE_TEST_SUITE_P(
    Month, NewMonth,
    testing::Values(
        MonthCase{"worked_example",
                  [](ListBuilder& b) {
                      // 10 + 5 + 3 - 4 - 2 - 1 = 11.
                      b.Position("А", 10).Receipt("П-1", 5, "от Петрова").Receipt("П-2", 3).Dispatch("О-1", 4, "им");
                      b.Sale(1, 2).Sale(2, 1);
                  },
                  11},
        MonthCase{"negative_stock", [](ListBuilder& b) { b.Position("Б", 1).Dispatch("О", 6).Sale(5, 2); }, -7},
        MonthCase{"nothing_but_the_opening", [](ListBuilder& b) { b.Position("В", 42); }, 42},
        MonthCase{"negative_sales_raise_it", [](ListBuilder& b) { b.Position("Г").Sale(1, -3).Sale(31, 1); }, 2},
        MonthCase{"receipt_carries_past_the_top", [](ListBuilder& b) { b.Position("Д", INT_MAX).Receipt("П", 1); },
                  INT_MIN},
        MonthCase{"dispatch_carries_past_the_bottom", [](ListBuilder& b) { b.Position("Е", INT_MIN).Dispatch("О", 1); },
                  INT_MAX},
        MonthCase{"sales_wrap_both_ways",
                  [](ListBuilder& b) { b.Position("Ж").Sale(1, INT_MIN).Sale(2, INT_MIN).Sale(3, -1); }, 1},
        MonthCase{"every_line_in_use",
                  [](ListBuilder& b) {
                      b.Position("З");
                      // Each pass receives 2 and dispatches 1, adding 1 to the stock, so the
                      // expected 30 equals kMaxLines.
                      for (int j = 0; j < kMaxLines; ++j) {
                          b.Receipt("П", 2, "примечание").Dispatch("О", 1, "примечание");
                      }
                  },
                  30}),
    CaseName());

TEST(NewMonthList, KeepsEveryPositionsStockAndTouchesNothingBeyondTheList) {
    GoodsTable table;
    ListBuilder(table)
        .Position("А", 3)
        .Receipt("1", 1)
        .Sale(9, 1)
        .Position("Б", -5)
        .Dispatch("2", 2)
        .Dispatch("3", 2)
        .Position("В", INT_MAX)
        .Receipt("4", INT_MAX)
        .Sale(1, 1);
    // Stocks are noted first, as the new month clears the figures they are counted from: 3, -9,
    // and -3 after wrapping.
    std::vector<int32_t> before;
    for (const zemb& item : Positions(table)) {
        before.push_back(InStock(item));
    }
    ASSERT_EQ(StartNewMonth(table), SalesStatus::Done);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table[i].monthStart, before[i]) << i;
        EXPECT_EQ(InStock(table[i]), before[i]) << i;
    }
    EXPECT_EQ(table.itemCount(), 3);
    // The slot just past the third position must stay empty.
    EXPECT_TRUE(table[3].IsEmpty());
}

} // namespace
