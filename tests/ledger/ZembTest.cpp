/*
 * Checks the data below the views: the table with its fixed capacity, the short texts held inside
 * each record, the totals computed from a record's lines, and the builder that other tests use to
 * state a list. A record keeps arrays of fixed size with a count beside them, and the totals read
 * just the lines that the count covers. Receipts and dispatches share their line type and are
 * reached by kind through one accessor. The tests mostly write records directly, so they must set
 * the lines and the counts themselves.
 */
#include "ledger/GoodsTable.h"
#include "support/ListBuilder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <climits>

namespace {

// The number and note are fillers; the totals depend on the quantity alone.
nakladnye Line(int32_t quantity) {
    return {"N", quantity, ""};
}

TEST(GoodsTable, StartsWithEveryRecordEmpty) {
    GoodsTable table;
    EXPECT_EQ(table.itemCount(), 0);
    for (int i = 0; i < kMaxItems; ++i) {
        // ASSERT stops at the first record that is not empty, instead of reporting every one up to
        // the capacity.
        ASSERT_TRUE(table[i].IsEmpty()) << i;
    }
}

// A text is held in place: whatever was stored in it before must never show through.
// The table keeps its count in range itself, so no list with a count out of range ever reaches the file
// encoder or a command: a count above the capacity or below zero is refused and the count stays as it was.
TEST(GoodsTable, CountAboveCapacityOrNegativeCountIsRefused) {
    // One value just past each end of the range. Each gets a table of its own holding 3, so a
    // count that was clamped to the limit instead of refused would show.
    for (const int32_t count : {kMaxItems + 1, -1}) {
        GoodsTable table;
        table.SetItemCount(3);
        table.SetItemCount(count);
        EXPECT_EQ(table.itemCount(), 3) << count;
    }
}

// Appending takes the empty record after the positions in use until the table is full; removing the last
// position leaves its record empty again.
TEST(GoodsTable, AppendsUpToTheCapacityAndRemovesTheLastPositionEmptied) {
    GoodsTable table;
    for (int i = 0; i < kMaxItems; ++i) {
        // Append() hands out the record at the old count and raises the count by one, so the i-th
        // call must return record i. When the table is full it returns null and the count stays.
        zemb* record = table.Append();
        ASSERT_EQ(record, &table[i]);
    }
    EXPECT_TRUE(table.IsFull());
    EXPECT_EQ(table.Append(), nullptr);
    EXPECT_EQ(table.itemCount(), kMaxItems);

    // Gives the last record a name and a line, so that there is something for RemoveLast() to
    // clear.
    table[kMaxItems - 1].name = "last";
    table[kMaxItems - 1].receiptCount = 1;
    table[kMaxItems - 1].receipts[0].number = "1";
    table.RemoveLast();
    EXPECT_EQ(table.itemCount(), kMaxItems - 1);
    EXPECT_TRUE(table[kMaxItems - 1].IsEmpty());

    GoodsTable empty;
    // Removing from an empty table does nothing; the count must not go below zero.
    empty.RemoveLast();
    EXPECT_EQ(empty.itemCount(), 0);
}

TEST(ShortText, HoldsAtMost255BytesAndOnlyTheBytesInUseCount) {
    struct Case {
        const char* what;
        std::string given;
        std::string held;
    };
    const std::string longest(kMaxTextBytes, 'x');
    // The limit counts bytes, not characters. The text with a zero byte inside is built with its
    // length, 3, because a plain literal would end at that zero.
    const Case cases[] = {
        {"empty", "", ""},
        {"zero bytes inside are kept", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"255 bytes, whole", longest, longest},
        {"256 bytes keep the first 255", longest + "y", longest},
        {"300 bytes keep the first 255", std::string(300, 'z'), std::string(kMaxTextBytes, 'z')},
    };
    for (const Case& c : cases) {
        // The text starts full of 'w', so any byte left over from before would show up in the
        // comparisons below.
        ShortText text = std::string(kMaxTextBytes, 'w');
        text = c.given;
        EXPECT_EQ(text.view(), c.held) << c.what;
        // A shorter text over a longer one equals a fresh copy and copies as itself.
        EXPECT_EQ(text, ShortText(c.held)) << c.what;
        const ShortText copy = text;
        EXPECT_EQ(copy.size(), c.held.size()) << c.what;
        EXPECT_EQ(copy, c.held) << c.what;
    }
}

TEST(ShortText, TakesAPartOfItself) {
    ShortText text = "N-1207";
    // The source is a view into the text that is being assigned, so source and target overlap.
    // "1207" moves from offset 2 to offset 0 and must not be overwritten before it is read.
    text = text.view().substr(2);
    EXPECT_EQ(text, "1207");
}

TEST(ShortText, RecordsDifferingOnlyInStorageBeyondTheirTextsAreEqual) {
    // reused once held longer texts than it does now, while fresh never did. Equality must look at
    // the bytes in use and not at the whole storage, or these two equal records would differ.
    zemb reused{};
    reused.name = std::string(kMaxTextBytes, 'a');
    reused.receipts[3].note = "a long note that goes away";
    reused.name = "Мыло";
    reused.receipts[3].note.clear();
    zemb fresh{};
    fresh.name = "Мыло";
    EXPECT_TRUE(reused == fresh);
    // The new name has the same length, so this shows that the contents are compared and not just
    // the sizes.
    fresh.name = "Мыла";
    EXPECT_FALSE(reused == fresh);
}

// sales[d] is day d + 1. The four numbers at the end of a case are the expected sold, received,
// dispatched and in-stock figures, in that order.
struct FigureCase {
    const char* what;
    int32_t monthStart;
    std::vector<int32_t> receipts;
    std::vector<int32_t> dispatches;
    std::vector<int32_t> sales;
    int32_t sold, received, dispatched, inStock;
};

class Figures : public testing::TestWithParam<FigureCase> {};

TEST_P(Figures, AreSummedFromTheLinesInUse) {
    const FigureCase& c = GetParam();
    zemb item;
    item.monthStart = c.monthStart;
    for (size_t j = 0; j < c.receipts.size(); ++j) {
        item.receipts[j] = Line(c.receipts[j]);
    }
    // The counts are set by hand because writing a line does not raise them; without this the
    // totals would be zero. Days that a case does not list are expected to stay at zero in the new
    // record.
    item.receiptCount = static_cast<int32_t>(c.receipts.size());
    for (size_t j = 0; j < c.dispatches.size(); ++j) {
        item.dispatches[j] = Line(c.dispatches[j]);
    }
    item.dispatchCount = static_cast<int32_t>(c.dispatches.size());
    for (size_t d = 0; d < c.sales.size(); ++d) {
        item.sales[d] = c.sales[d];
    }
    EXPECT_EQ(item.SoldTotal(), c.sold);
    EXPECT_EQ(ReceivedTotal(item), c.received);
    EXPECT_EQ(DispatchedTotal(item), c.dispatched);
    EXPECT_EQ(InStock(item), c.inStock);
}

// In the typical case the stock is 10 + 5 - 3 - 2 = 10. The last two cases fix what happens on
// overflow: INT_MAX + 1 becomes INT_MIN, and sales of INT_MIN - 1 become INT_MAX, which leaves a
// stock of 0 - INT_MAX = INT_MIN + 1.
INSTANTIATE_TEST_SUITE_P(Ledger, Figures,
                         testing::Values(FigureCase{"empty", 0, {}, {}, {}, 0, 0, 0, 0},
                                         FigureCase{"no lines: stock is the opening", 7, {}, {}, {}, 0, 0, 0, 7},
                                         FigureCase{"typical", 10, {5}, {3}, {2}, 2, 5, 3, 10},
                                         FigureCase{"negative receipt lowers stock", 0, {-5}, {}, {}, 0, -5, 0, -5},
                                         FigureCase{"sales on many days", 0, {}, {}, {1, 2, 3, 0, -1}, 5, 0, 0, -5},
                                         FigureCase{"sum beyond int32 wraps", INT_MAX, {1}, {}, {}, 0, 1, 0, INT_MIN},
                                         FigureCase{
                                             "sales wrap too", 0, {}, {}, {INT_MIN, -1}, INT_MAX, 0, 0, INT_MIN + 1}));

TEST(Figures, LinesBeyondTheCountDoNotCount) {
    zemb item;
    item.receipts[0] = Line(4);
    item.receipts[1] = Line(6);
    item.receipts[2] = Line(100);
    // The count covers 4 and 6, so the total is 10 and the 100 after them is ignored. The dispatch
    // count of 0 hides the 9 in the same way.
    item.receiptCount = 2;
    item.dispatches[0] = Line(9);
    item.dispatchCount = 0;
    EXPECT_EQ(ReceivedTotal(item), 10);
    EXPECT_EQ(DispatchedTotal(item), 0);
    EXPECT_EQ(InStock(item), 10);
}

TEST(Figures, ClearSalesZeroesOnlySales) {
    zemb item;
    item.name = "X";
    item.monthStart = 3;
    item.sales.fill(2);
    item.ClearSales();
    EXPECT_EQ(item.SoldTotal(), 0);
    EXPECT_EQ(item.monthStart, 3);
    EXPECT_EQ(item.name, "X");
}

// The pair commands of receipts and dispatches work through LinesOf: a line written for one kind
// must never land among the other's.
TEST(LineKinds, EachKindReachesOnlyItsOwnLinesAndCount) {
    zemb item;
    for (LineKind kind : kLineKinds) {
        // lines and count refer to the item's own members, so raising count here raises
        // receiptCount or dispatchCount. The checks below rely on that.
        auto [lines, count] = LinesOf(item, kind);
        lines[count++] = Line(kind == LineKind::Receipt ? 5 : 3);
    }
    EXPECT_EQ(item.receipts[0].quantity, 5);
    EXPECT_EQ(item.dispatches[0].quantity, 3);
    EXPECT_EQ(item.receiptCount, 1);
    EXPECT_EQ(item.dispatchCount, 1);
    const zemb& same = item;
    // Compares addresses: for a const record too, the accessor must give the record's own array
    // and not a copy.
    EXPECT_EQ(&LinesOf(same, LineKind::Dispatch).lines, &item.dispatches);
    EXPECT_EQ(LinesTotal(same, LineKind::Receipt), 5);
}

TEST(ListBuilderFixture, StatesAListInOneLineInTheListsOwnBytes) {
    GoodsTable table;
    ListBuilder(table).Position("Хлеб", 10).Receipt("П-1", 5, "утро").Dispatch("О-1", 3).Sale(12, 2).Position("B");
    ASSERT_EQ(table.itemCount(), 2);
    zemb expected;
    // The builder takes texts as the source file spells them and stores them in the list's
    // one-byte encoding, so the expected texts are given as bytes. Here four letters make four
    // bytes.
    expected.name = "\xd5\xeb\xe5\xe1";
    expected.monthStart = 10;
    expected.receipts[0] = {"\xcf-1", 5, "\xf3\xf2\xf0\xee"};
    expected.receiptCount = 1;
    expected.dispatches[0] = {"\xce-1", 3, ""};
    expected.dispatchCount = 1;
    // Day 12 is stored at index 11.
    expected.sales[11] = 2;
    EXPECT_EQ(table[0], expected);
    EXPECT_EQ(table[1].name, "B");
    EXPECT_TRUE(table[2].IsEmpty());
}

TEST(ListBuilderFixture, GoingPastACapacityFailsInsteadOfWriting) {
    GoodsTable table;
    ListBuilder list(table);
    list.Position("A");
    for (int j = 0; j < kMaxLines; ++j) {
        list.Receipt("R", j);
    }
    // The macro catches the failure that the builder reports and checks its text, so this test
    // passes when the builder refuses. The same goes for day 32, one past the last day.
    EXPECT_NONFATAL_FAILURE(list.Receipt("R", 99), "no room");
    EXPECT_NONFATAL_FAILURE(list.Sale(32, 1), "no day 32");
    EXPECT_EQ(table[0].receiptCount, kMaxLines);
    // The quantities are 0, 1, 2 and so on up to 29, and 29 * 30 / 2 = 435. The refused 99 would
    // have changed this sum.
    EXPECT_EQ(LinesTotal(table[0], LineKind::Receipt), 435);
}

} // namespace
