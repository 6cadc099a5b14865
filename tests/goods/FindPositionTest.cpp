/*
 * Checks the search for a position by part of its name, from the upper-casing of a single byte up
 * to searches over a whole table. Names and search texts are single-byte code page strings,
 * compared without regard to case, and a result is a zero-based index or nothing. Each search is
 * also handed an UpperNames object, which keeps upper-cased names between calls. The table tests
 * use a fresh one for each case, while the last test keeps one through updates, a delete, a sort
 * and a clear, to show that no stale name is ever matched.
 */
#include "goods/FindPosition.h"

#include "goods/GoodsFixtures.h"
#include "goods/GoodsOps.h"
#include "goods/SortPositions.h"
#include "support/TestCases.h"
#include "toolkit/TextCodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <vector>

namespace {

using ::PrintTo;

// The text must be encodable in the code page: the optional is dereferenced unchecked, so a
// literal with other characters must not be passed.
std::string Cp(const char* utf8) {
    return *toolkit::ToCp1251(QString::fromUtf8(utf8));
}

// Every byte whose character has an upper-case letter in the code page maps to it; the rest stay.
TEST(UpperCp1251, AgreesWithUnicodeWhereTheCodePageHoldsTheUpperCaseLetter) {
    int mapped = 0;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        // The expected value comes from Qt: the byte is decoded, upper-cased as Unicode and
        // encoded back. When the upper-case letter cannot be encoded, or does not come back as one
        // byte, the byte is expected to stay as it is.
        const std::optional<std::string> upper = toolkit::ToCp1251(toolkit::FromCp1251(byte).toUpper());
        const unsigned char expected =
            upper && upper->size() == 1 ? static_cast<unsigned char>((*upper)[0]) : static_cast<unsigned char>(b);
        EXPECT_EQ(UpperCp1251(static_cast<unsigned char>(b)), expected) << "byte " << b;
        mapped += expected != b ? 1 : 0;
    }
    // a-z, а-я, ё and the code page's 14 other lower-case Cyrillic letters.
    EXPECT_EQ(mapped, 26 + 32 + 1 + 14);
    // µ has no upper-case letter in the code page.
    EXPECT_EQ(UpperCp1251(0xB5), 0xB5);
}

// `found` is the index in `names`, counted from 0. Empty means that no position matches.
struct FindCase {
    const char* name;
    std::vector<const char*> names;
    const char* text;
    std::optional<int> found;
};

class FindCases : public testing::TestWithParam<FindCase> {};

TEST_P(FindCases, FindsTheFirstNameHoldingTheText) {
    GoodsTable table;
    for (const char* name : GetParam().names) {
        table.Append()->name = Cp(name);
    }
    // Starts empty for each case, so names are upper-cased anew and nothing carries over from
    // another table.
    UpperNames names;
    EXPECT_EQ(FindPosition(table, Cp(GetParam().text), names), GetParam().found);
}

// In FirstOfSeveral the answer is 1, "Мыло детское", although index 2 equals the text exactly:
// order in the list decides, not closeness. An empty text matches nothing, though by plain
// substring rules it would be found in every name.
INSTANTIATE_TEST_SUITE_P(Goods, FindCases,
                         testing::Values(FindCase{"LowerFindsUpper", {"Хлеб", "Мыло"}, "мыл", 1},
                                         FindCase{"UpperFindsLower", {"ёлка"}, "ЁЛКА", 0},
                                         FindCase{"AnywhereInTheName", {"Батарейка", "Аккумулятор"}, "тор", 1},
                                         FindCase{"FirstOfSeveral", {"Соль", "Мыло детское", "Мыло"}, "Мыло", 1},
                                         FindCase{"WholeNameOnlyItself", {"Мыло детское", "Мыло"}, "мыло д", 0},
                                         FindCase{"Latin", {"Soap"}, "OA", 0},
                                         FindCase{"OtherCyrillicLetters", {"Їжак ґудзик"}, "їЖАК ҐУДЗИК", 0},
                                         FindCase{"MicroSignStaysItself", {"µF"}, "µf", 0},
                                         FindCase{"NoNameHoldsIt", {"Хлеб", "Мыло"}, "сыр", std::nullopt},
                                         FindCase{"EmptyTextFindsNothing", {"Хлеб"}, "", std::nullopt},
                                         FindCase{"EmptyNameNeverFound", {"", "Хлеб"}, " ", std::nullopt},
                                         FindCase{"EmptyList", {}, "а", std::nullopt},
                                         FindCase{"LongerThanTheName", {"Мыл"}, "Мыло", std::nullopt}),
                         CaseName());

struct FindNextCase {
    const char* name;
    std::vector<const char*> names;
    const char* text;
    // Index of the position the search starts behind. That position is looked at last, after the
    // wrap.
    int after;
    std::optional<int> found;
};

class FindNextCases : public testing::TestWithParam<FindNextCase> {};

TEST_P(FindNextCases, FindsTheNextNameHoldingTheTextRoundTheList) {
    GoodsTable table;
    for (const char* name : GetParam().names) {
        table.Append()->name = Cp(name);
    }
    UpperNames names;
    EXPECT_EQ(FindNextPosition(table, Cp(GetParam().text), GetParam().after, names), GetParam().found);
}

// In AfterTheCurrent the search from 0 passes "Сахар" and stops at 2, where "со" stands inside
// "Подсолнечное". From 2 it wraps to 0. In TheOnlyMatchIsItself it goes from 1 round through 0 and
// back to 1, so a single match is found again and not reported as missing.
INSTANTIATE_TEST_SUITE_P(
    Goods, FindNextCases,
    testing::Values(FindNextCase{"AfterTheCurrent", {"Соль", "Сахар", "Подсолнечное масло"}, "со", 0, 2},
                    FindNextCase{"WrapsPastTheLast", {"Соль", "Сахар", "Подсолнечное масло"}, "со", 2, 0},
                    FindNextCase{"SkipsWhatDoesNotMatch", {"Соль", "Сахар", "Мыло", "Солод"}, "сол", 1, 3},
                    FindNextCase{"TheOnlyMatchIsItself", {"Хлеб", "Соль"}, "соль", 1, 1},
                    FindNextCase{"NoMatch", {"Хлеб", "Соль"}, "сыр", 0, std::nullopt},
                    FindNextCase{"EmptyText", {"Хлеб"}, "", 0, std::nullopt},
                    FindNextCase{"EmptyList", {}, "а", 0, std::nullopt}),
    CaseName());

TEST(FindPosition, OnlyThePositionsInUseAreSearched) {
    GoodsTable table;
    table[0].name = "bread";
    // Beyond itemCount: a stray name here must never be found.
    table[1].name = "soap";
    // The names were written straight into the slots, which does not count them. This puts slot 0
    // in use and leaves slot 1 outside.
    table.SetItemCount(1);
    UpperNames names;
    EXPECT_EQ(FindPosition(table, "soap", names), std::nullopt);
}

// The cache is never told about changes: every command that changes names must still be seen.
TEST(FindPosition, SeesEveryChangeOfTheTableWithoutBeingTold) {
    GoodsTable table;
    for (const char* name : {"Мыло", "Хлеб", "Сыр", "Мыло детское"}) {
        // Read before Append() raises the count, so `i` is the index of the new position whatever
        // order the assignment below is evaluated in.
        const int i = table.itemCount();
        *table.Append() = Distinct(Cp(name), i, 1);
    }
    // One cache for the whole test. The first search fills it, and each later one has to notice by
    // itself that the table has changed.
    UpperNames names;
    ASSERT_EQ(FindPosition(table, Cp("мыл"), names), 0);

    ASSERT_EQ(UpdatePosition(table, 0, Cp("Мел"), 0), PositionStatus::Done);
    // Index 0 no longer holds "мыл", so the first match is now "Мыло детское" at 3. A stale entry
    // would still give 0.
    EXPECT_EQ(FindPosition(table, Cp("мыл"), names), 3);
    // The same length, one byte different.
    ASSERT_EQ(UpdatePosition(table, 1, Cp("Хлев"), 0), PositionStatus::Done);
    // Comparing lengths alone would miss this change, so the old name has to be gone and the new
    // one found.
    EXPECT_EQ(FindPosition(table, Cp("хлеб"), names), std::nullopt);
    EXPECT_EQ(FindPosition(table, Cp("хлев"), names), 1);

    ASSERT_EQ(DeletePosition(table, 0), PositionStatus::Done);
    // The positions behind the deleted one move up by one: "Мыло детское" goes from 3 to 2, and
    // entries kept by index now belong to other names.
    EXPECT_EQ(FindPosition(table, Cp("мыл"), names), 2);
    EXPECT_EQ(FindPosition(table, Cp("мел"), names), std::nullopt);

    QTemporaryDir dir;
    // The sort keeps the count and the set of names and changes just their order, so "Хлев" moves
    // from 0 to 2.
    ASSERT_EQ(SortPositions(table, dir.filePath(kSortFileName)), ListError::None);
    EXPECT_EQ(Names(table), (std::vector<std::string>{Cp("Мыло детское"), Cp("Сыр"), Cp("Хлев")}));
    EXPECT_EQ(FindPosition(table, Cp("хлев"), names), 2);

    table.Clear();
    // After Clear() no positions are in use, and names still held in the cache must not be
    // matched.
    EXPECT_EQ(FindPosition(table, Cp("хлев"), names), std::nullopt);
}

} // namespace
