/*
 * Checks adding, deleting and updating positions directly on a GoodsTable, with no window
 * involved. The tests fill records through the table's index operator and then call SetItemCount,
 * because writing a record does not by itself put it in use. Whole records are compared, often
 * with a copy taken before the call, so a stray change to sales, lines or opening quantity shows
 * up as well as a wrong name. The statuses for refused calls are checked together with the table
 * being left as it was.
 */
#include "goods/GoodsOps.h"

#include "goods/GoodsFixtures.h"
#include "support/TestCases.h"
#include "toolkit/TextCodec.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <utility>

namespace {

using ::PrintTo;

// Gives the Windows-1251 bytes in which the table holds its texts. The conversion result is
// dereferenced unchecked, so pass only literals that this code page can hold.
std::string Cp(const char* utf8) {
    return *toolkit::ToCp1251(QString::fromUtf8(utf8));
}

TEST(AddPosition, ReplacementTextsAreTheWindows1251Words) {
    EXPECT_EQ(toolkit::FromCp1251(kNoNumber), QString::fromUtf8("Без номера"));
    EXPECT_EQ(toolkit::FromCp1251(kNoNote), QString::fromUtf8("Нет"));
}

// storedNumber and storedNote are what the table must hold afterwards; they differ from number and
// note just where an empty text is replaced.
struct ReceiptCase {
    const char* what;
    const char* number;
    int32_t quantity;
    const char* note;
    const char* storedNumber;
    const char* storedNote;
};

class AddWithReceipt : public testing::TestWithParam<ReceiptCase> {};

TEST_P(AddWithReceipt, StoresOneLineAndReturnsIt) {
    const ReceiptCase& c = GetParam();
    GoodsTable table;
    const AddResult result = AddPosition(table, Cp("Сахар"), true, Cp(c.number), c.quantity, Cp(c.note));

    ASSERT_EQ(result.status, AddStatus::Added);
    ASSERT_EQ(table.itemCount(), 1);
    const zemb& p = table[0];
    const nakladnye expected{Cp(c.storedNumber), c.quantity, Cp(c.storedNote)};
    EXPECT_EQ(p.name, Cp("Сахар"));
    EXPECT_EQ(p.receiptCount, 1);
    EXPECT_EQ(p.receipts[0], expected);
    EXPECT_EQ(p.dispatchCount, 0);
    ASSERT_TRUE(result.receipt.has_value());
    EXPECT_EQ(*result.receipt, expected);
    // The new position has one receipt and nothing else recorded, so its stock and its received
    // total both equal that quantity, even for -3 or INT_MIN.
    EXPECT_EQ(InStock(p), c.quantity);
    EXPECT_EQ(ReceivedTotal(p), c.quantity);
}

// The two replacements work separately: "42" with an empty note keeps its number and gets only the
// note "Нет". A zero or negative quantity still makes a line.
INSTANTIATE_TEST_SUITE_P(Goods, AddWithReceipt,
                         testing::Values(ReceiptCase{"empty number and note", "", 10, "", "Без номера", "Нет"},
                                         ReceiptCase{"typed texts kept", "Н-17", 5, "от Петрова", "Н-17", "от Петрова"},
                                         ReceiptCase{"blanks are not empty", "  ", 1, " ", "  ", " "},
                                         ReceiptCase{"only the note empty", "42", 0, "", "42", "Нет"},
                                         ReceiptCase{"negative quantity", "", -3, "", "Без номера", "Нет"},
                                         ReceiptCase{"extreme quantity", "1", INT_MIN, "x", "1", "x"}));

TEST(AddPosition, WithoutReceiptWritesNoLine) {
    GoodsTable table;
    const AddResult result = AddPosition(table, "Salt", false, "N1", 7, "note");
    ASSERT_EQ(result.status, AddStatus::Added);
    EXPECT_FALSE(result.receipt.has_value());
    // With the receipt flag false, the number, quantity and note passed in must leave no trace, so
    // the record equals a default one that has only its name set.
    zemb expected;
    expected.name = "Salt";
    EXPECT_EQ(table[0], expected);
    EXPECT_EQ(InStock(table[0]), 0);
}

TEST(AddPosition, AppendsAfterThePositionsInUseAndLeavesThemAlone) {
    GoodsTable table;
    for (int i = 0; i < 5; ++i) {
        table[i].name = "P" + std::to_string(i);
        table[i].monthStart = i;
    }
    table.SetItemCount(5);
    // A name already in the list makes a second position of that name.
    ASSERT_EQ(AddPosition(table, "P2", true, "", 3, "").status, AddStatus::Added);
    EXPECT_EQ(table.itemCount(), 6);
    EXPECT_EQ(table[5].name, "P2");
    // The position before it has an opening quantity of 4; the appended one must start from 0 and
    // not take over its neighbour's figures.
    EXPECT_EQ(table[5].monthStart, 0);
    EXPECT_EQ(table[5].SoldTotal(), 0);
    EXPECT_EQ(table[2].name, "P2");
    EXPECT_EQ(table[2].receiptCount, 0);
    EXPECT_TRUE(table[6].IsEmpty());
}

TEST(AddPosition, RefusesAnEmptyName) {
    GoodsTable table;
    const AddResult result = AddPosition(table, "", true, "N", 1, "");
    EXPECT_EQ(result.status, AddStatus::EmptyName);
    EXPECT_FALSE(result.receipt.has_value());
    // The refusal comes before anything is written: the count stays 0 and record 0 stays empty,
    // although a receipt was asked for.
    EXPECT_EQ(table.itemCount(), 0);
    EXPECT_TRUE(table[0].IsEmpty());
    // A name of blanks is a name.
    EXPECT_EQ(AddPosition(table, " ", false, "", 0, "").status, AddStatus::Added);
}

TEST(AddPosition, FillsTheLastRecordThenRefuses) {
    GoodsTable table;
    for (int i = 0; i < kMaxItems; ++i) {
        ASSERT_EQ(AddPosition(table, "P" + std::to_string(i), true, "", i, "").status, AddStatus::Added) << i;
    }
    EXPECT_TRUE(table.IsFull());
    EXPECT_EQ(table[kMaxItems - 1].name, "P1499");
    EXPECT_EQ(table[kMaxItems - 1].receipts[0].quantity, 1499);

    // A copy of the whole record, so the comparison after the refused call would notice any field
    // overwritten by "extra".
    const zemb last = table[kMaxItems - 1];
    const AddResult result = AddPosition(table, "extra", true, "", 1, "");
    EXPECT_EQ(result.status, AddStatus::TableFull);
    EXPECT_FALSE(result.receipt.has_value());
    EXPECT_EQ(table.itemCount(), kMaxItems);
    EXPECT_EQ(table[kMaxItems - 1], last);
}

// k is a zero-based index into before, and after lists the names expected once that position is
// gone.
struct DeleteCase {
    const char* name;
    std::vector<std::string> before;
    int k;
    std::vector<std::string> after;
};

class DeleteFrom : public testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteFrom, MovesTheRestUpWholeAndEmptiesTheVacatedRecord) {
    const DeleteCase& c = GetParam();
    GoodsTable table;
    std::vector<zemb> originals;
    // Seeds start at 1, so records with the same name still differ in sales and opening quantity.
    for (size_t i = 0; i < c.before.size(); ++i) {
        // Every other position has no lines, so a position with lines is followed by one without.
        originals.push_back(Distinct(c.before[i], static_cast<int>(i) + 1, i % 2 == 0 ? kMaxLines : 0));
        table[static_cast<int>(i)] = originals.back();
    }
    table.SetItemCount(static_cast<int>(c.before.size()));

    ASSERT_EQ(DeletePosition(table, c.k), PositionStatus::Done);

    EXPECT_EQ(Names(table), c.after);
    for (int i = 0; i < table.itemCount(); ++i) {
        // Records before k stay put and later ones move up by one. Deleting k = 1 from A, B, C
        // leaves originals[0] at 0 and originals[2] at 1.
        const zemb& expected = originals[static_cast<size_t>(i < c.k ? i : i + 1)];
        EXPECT_TRUE(table[i] == expected) << "position " << i << " is not " << expected.name;
    }
    EXPECT_TRUE(table[table.itemCount()].IsEmpty());
    // A new position in the vacated record starts with no sales and no lines.
    ASSERT_EQ(AddPosition(table, "new", false, "", 0, "").status, AddStatus::Added);
    zemb fresh;
    fresh.name = "new";
    EXPECT_TRUE(table[table.itemCount() - 1] == fresh);
}

// In "SameNames" the names alone cannot show which record was removed; the whole-record comparison
// in the test does.
INSTANTIATE_TEST_SUITE_P(Goods, DeleteFrom,
                         testing::Values(DeleteCase{"Middle", {"A", "B", "C"}, 1, {"A", "C"}},
                                         DeleteCase{"First", {"A", "B", "C"}, 0, {"B", "C"}},
                                         DeleteCase{"Last", {"A", "B", "C"}, 2, {"A", "B"}},
                                         DeleteCase{"Only", {"A"}, 0, {}},
                                         DeleteCase{"SameNames", {"A", "A", "A"}, 1, {"A", "A"}}),
                         CaseName());

TEST(DeletePosition, FullTableFreesItsLastRecord) {
    GoodsTable table;
    for (int i = 0; i < kMaxItems; ++i) {
        table[i].name = "P" + std::to_string(i);
        table[i].receipts[0] = {"N", i, "n"};
        table[i].receiptCount = 1;
    }
    table.SetItemCount(kMaxItems);
    // Here 1499 records move up, so "P1499" goes from index 1499 to 1498 with its receipt, and
    // index 1499 must come out empty.
    ASSERT_EQ(DeletePosition(table, 0), PositionStatus::Done);
    EXPECT_EQ(table.itemCount(), kMaxItems - 1);
    EXPECT_EQ(table[0].name, "P1");
    EXPECT_EQ(table[kMaxItems - 2].name, "P1499");
    EXPECT_EQ(table[kMaxItems - 2].receipts[0].quantity, 1499);
    EXPECT_TRUE(table[kMaxItems - 1].IsEmpty());
}

TEST(PositionOps, RefuseAnIndexOutsideThePositionsInUse) {
    GoodsTable table;
    // In an empty table even index 0 is outside the positions in use, although a record can be
    // read there.
    EXPECT_EQ(DeletePosition(table, 0), PositionStatus::NoPosition);
    EXPECT_EQ(UpdatePosition(table, 0, "x", 1), PositionStatus::NoPosition);
    EXPECT_TRUE(table[0].IsEmpty());

    table[0] = Distinct("A", 1, 2);
    table[1] = Distinct("B", 2, 2);
    table.SetItemCount(2);
    const zemb a = table[0];
    const zemb b = table[1];
    // One index below the range, the first one past the two positions in use, and one past the
    // highest valid record index, 1499.
    for (int k : {-1, 2, kMaxItems}) {
        EXPECT_EQ(DeletePosition(table, k), PositionStatus::NoPosition) << k;
        EXPECT_EQ(UpdatePosition(table, k, "x", 1), PositionStatus::NoPosition) << k;
    }
    EXPECT_EQ(table.itemCount(), 2);
    EXPECT_TRUE(table[0] == a);
    EXPECT_TRUE(table[1] == b);
    EXPECT_TRUE(table[2].IsEmpty());
}

TEST(UpdatePosition, StoresNameAndOpeningQuantityOnly) {
    GoodsTable table;
    table[0] = Distinct("A", 1, 3);
    table[1] = Distinct("B", 2, 3);
    table.SetItemCount(2);
    const zemb before = table[1];

    // The first pair spells out its type so that the braced pairs after it can convert to it.
    // Unlike AddPosition, UpdatePosition accepts an empty name.
    for (const auto& [name, quantity] : {std::pair<std::string, int32_t>{Cp("Мыло"), 15}, {"", INT_MIN}, {" ", 0}}) {
        ASSERT_EQ(UpdatePosition(table, 1, name, quantity), PositionStatus::Done);
        // Starting from before on each pass means that sales, receipts and dispatches must survive
        // all three updates in a row.
        zemb expected = before;
        expected.name = name;
        expected.monthStart = quantity;
        EXPECT_TRUE(table[1] == expected);
    }
    EXPECT_EQ(table[0].name, "A");
    EXPECT_EQ(table[0].monthStart, -1);
}

} // namespace
