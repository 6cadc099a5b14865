#include "goods/GoodsOps.h"
#include "toolkit/TextCodec.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

std::string Cp(const char* utf8) {
    return *toolkit::ToCp1251(QString::fromUtf8(utf8));
}

TEST(AddPosition, ReplacementTextsAreTheWindows1251Words) {
    EXPECT_EQ(toolkit::FromCp1251(kNoNumber), QString::fromUtf8("Без номера"));
    EXPECT_EQ(toolkit::FromCp1251(kNoNote), QString::fromUtf8("Нет"));
}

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
    ASSERT_EQ(table.itemCount, 1);
    const zemb& p = table[0];
    const nakladnye expected{Cp(c.storedNumber), c.quantity, Cp(c.storedNote)};
    EXPECT_EQ(p.name, Cp("Сахар"));
    EXPECT_EQ(p.receiptCount, 1);
    EXPECT_EQ(p.receipts[0], expected);
    EXPECT_EQ(p.dispatchCount, 0);
    ASSERT_TRUE(result.receipt.has_value());
    EXPECT_EQ(*result.receipt, expected);
    EXPECT_EQ(InStock(p), c.quantity);
    EXPECT_EQ(ReceivedTotal(p), c.quantity);
}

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
    table.itemCount = 5;
    // A name already in the list makes a second position of that name.
    ASSERT_EQ(AddPosition(table, "P2", true, "", 3, "").status, AddStatus::Added);
    EXPECT_EQ(table.itemCount, 6);
    EXPECT_EQ(table[5].name, "P2");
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
    EXPECT_EQ(table.itemCount, 0);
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

    const zemb last = table[kMaxItems - 1];
    const AddResult result = AddPosition(table, "extra", true, "", 1, "");
    EXPECT_EQ(result.status, AddStatus::TableFull);
    EXPECT_FALSE(result.receipt.has_value());
    EXPECT_EQ(table.itemCount, kMaxItems);
    EXPECT_EQ(table[kMaxItems - 1], last);
}

} // namespace
