/*
 * Sorts small goods tables with SortPositions and checks the order of the positions, the bytes of
 * the name file, and that a write that fails leaves both the table and the old file alone. Fill
 * puts records into the table and keeps copies in originals, so a test can name the record it
 * expects in a place by its index before the sort. ApplyOrder, which moves records by a given
 * order, is then tested by itself on lists from three positions up to kMaxItems.
 */
#include "goods/SortPositions.h"

#include "goods/GoodsFixtures.h"
#include "listfile/DiskFiles.h"
#include "support/TestCases.h"
#include "toolkit/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <ostream>
#include <random>

#include <vector>

namespace {

using ::PrintTo;

// The result is dereferenced unchecked, so a text passed here must consist of characters that
// Windows-1251 has.
std::string Cp(const char* utf8) {
    return *toolkit::ToCp1251(QString::fromUtf8(utf8));
}

// Builds the file contents a sort should leave: CR LF follows the last name too, and no names give
// no bytes. The names "А" and "Б" become C0 0D 0A C1 0D 0A.
QByteArray Lines(const std::vector<std::string>& names) {
    QByteArray bytes;
    for (const std::string& name : names) {
        bytes.append(name.data(), static_cast<qsizetype>(name.size())).append("\r\n");
    }
    return bytes;
}

class SortTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(kSortFileName);
        // The collation must not depend on the system's locale.
        QLocale::setDefault(QLocale::c());
    }
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Fills the table with one distinct position per name, each with its own figures and lines.
    void Fill(const std::vector<const char*>& names) {
        originals.clear();
        for (size_t i = 0; i < names.size(); ++i) {
            // The figures follow from the index and the line counts go 0, 7, 14, 0 and so on, so
            // two positions with one name still differ and a swap of them shows.
            originals.push_back(Distinct(Cp(names[i]), static_cast<int>(i) + 1, static_cast<int>(i) % 3 * 7));
            table[static_cast<int>(i)] = originals.back();
        }
        table.SetItemCount(static_cast<int>(names.size()));
    }

    QTemporaryDir dir;
    QString path;
    GoodsTable table;
    std::vector<zemb> originals;
};

struct SortCase {
    const char* name;
    std::vector<const char*> names;
    // Where each sorted position came from: names that compare equal keep their table order.
    std::vector<int> from;
};

class SortCases : public SortTest, public testing::WithParamInterface<SortCase> {};

TEST_P(SortCases, OrdersWholePositionsAndWritesTheirNames) {
    Fill(GetParam().names);
    ASSERT_EQ(SortPositions(table, path), ListError::None);

    std::vector<std::string> sorted;
    ASSERT_EQ(table.itemCount(), static_cast<int>(GetParam().from.size()));
    for (int i = 0; i < table.itemCount(); ++i) {
        // from[i] is an index before the sort. In FruitIgnoringCase from[0] is 1, so place 0 must
        // hold the record that Fill made for "Апельсин".
        const zemb& expected = originals[static_cast<size_t>(GetParam().from[static_cast<size_t>(i)])];
        EXPECT_TRUE(table[i] == expected)
            << "place " << i << " does not hold " << toolkit::FromCp1251(expected.name).toStdString();
        sorted.emplace_back(expected.name);
    }
    EXPECT_EQ(ReadFile(path), Lines(sorted));
    EXPECT_TRUE(table[table.itemCount()].IsEmpty());
}

// Plain byte order would fail several of these. In Windows-1251 А to Я come before а to я, so
// Вишня would precede банан, and ё (B8) lies below а to я (E0 to FF), so ёлка would precede дом.
// Digits are compared as characters: "10" goes before "2" because 1 is less than 2.
INSTANTIATE_TEST_SUITE_P(
    Goods, SortCases,
    testing::Values(SortCase{"FruitIgnoringCase", {"банан", "Апельсин", "яблоко", "Вишня"}, {1, 0, 3, 2}},
                    SortCase{"DigitsAreCharacters", {"2 гвоздя", "10 гвоздей"}, {1, 0}},
                    SortCase{"EmptyNameFirst", {"Б", "", "А"}, {1, 2, 0}},
                    SortCase{"YoAmongTheE", {"яблоко", "ёлка", "дом", "жук"}, {2, 1, 3, 0}},
                    SortCase{"LatinIgnoringCase", {"Soap", "apple", "SOAP"}, {1, 0, 2}},
                    SortCase{"CaseOnlyKeepsTableOrder", {"мыло", "Аист", "Мыло", "МЫЛО"}, {1, 0, 2, 3}},
                    SortCase{"RepeatedNamesGather", {"А", "Б", "В", "А", "Б"}, {0, 3, 1, 4, 2}},
                    SortCase{"SortedAlready", {"А", "Б", "В"}, {0, 1, 2}}, SortCase{"EmptyList", {}, {}}),
    CaseName());

// The expected bytes are spelled out in hex, so that side does not lean on Cp or Lines: three
// names of one byte, each with CR LF, make nine bytes.
TEST_F(SortTest, FileHoldsTheStoredBytesEachEndedByCrLf) {
    Fill({"Б", "А", "В"});
    ASSERT_EQ(SortPositions(table, path), ListError::None);
    EXPECT_EQ(ReadFile(path), QByteArray("\xC0\r\n\xC1\r\n\xC2\r\n", 9));
}

TEST_F(SortTest, EmptyListReplacesTheFileWithNothing) {
    WriteFile(path, "old names\r\n");
    ASSERT_EQ(SortPositions(table, path), ListError::None);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(ReadFile(path), QByteArray());
}

// The names mix cases and repeat, so the order among equal ones matters. The first sort gives the
// old indexes 4, 1, 3, 0, 2, 5, and a second must keep банан before Банан and Мыло before both
// мыло.
TEST_F(SortTest, SecondSortMovesNothing) {
    Fill({"Мыло", "банан", "мыло", "Банан", "А", "мыло"});
    ASSERT_EQ(SortPositions(table, path), ListError::None);
    std::vector<zemb> once(table.items.get(), table.items.get() + table.itemCount());
    const QByteArray file = ReadFile(path);
    ASSERT_EQ(SortPositions(table, path), ListError::None);
    for (int i = 0; i < table.itemCount(); ++i) {
        EXPECT_TRUE(table[i] == once[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(ReadFile(path), file);
}

// Whatever stops the file being written completely, nothing moves and the old file stays byte for byte.
TEST_F(SortTest, FolderInTheFilesPlaceMovesNothing) {
    Fill({"В", "Б", "А"});
    ASSERT_TRUE(QDir(dir.path()).mkdir(kSortFileName));
    EXPECT_NE(SortPositions(table, path), ListError::None);
    EXPECT_EQ(Names(table), (std::vector<std::string>{Cp("В"), Cp("Б"), Cp("А")}));
}

TEST_F(SortTest, WriteCutShortMovesNothingAndKeepsTheOldFile) {
    // The long name is 50 bytes, so with CR LF the whole file would need 199 * 52 + 3 = 10351
    // bytes, well over the limit of 4096 set below.
    std::vector<const char*> names(200, "Наименование, которое длиннее чем шестнадцать байт");
    // Я sorts after the long names, so a sort that went through would take it from place 0 to the
    // last place.
    names.front() = "Я";
    Fill(names);
    const QByteArray old = "old\r\n";
    WriteFile(path, old);
    ListError result = ListError::None;
    {
        // The limit lives only in this block: reading the file and listing the folder come after
        // it is gone.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Applied());
        result = SortPositions(table, path);
    }
    EXPECT_EQ(result, ListError::WriteFailed) << Describe(result);
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(table[0].name, Cp("Я"));
    for (int i = 0; i < table.itemCount(); ++i) {
        EXPECT_TRUE(table[i] == originals[static_cast<size_t>(i)]) << i;
    }
    // Hidden files are listed too, so a half-written temporary file left beside the old one would
    // fail this.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kSortFileName});
}

struct OrderCase {
    const char* name;
    // The order for a list of `count` positions: place i takes the position at order[i].
    std::function<std::vector<int>(int count)> order;
};

std::vector<int> Identity(int count) {
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

class ApplyOrderCases : public testing::TestWithParam<OrderCase> {};

// A long list's moves are shared out among threads, and a cycle is cut where their shares meet. Whatever the
// shape of the order, every place ends up with exactly the record it was given, and the lines a place had beyond
// its new record's are empty.
TEST_P(ApplyOrderCases, PutsEveryRecordInItsPlace) {
    for (int count : {3, 700, kMaxItems}) {
        auto table = std::make_unique<GoodsTable>();
        std::vector<zemb> originals;
        for (int i = 0; i < count; ++i) {
            // 0, 9, 18 or 27 lines each, so that records of fewer lines move into places of more.
            originals.push_back(Distinct("P" + std::to_string(i), i + 1, i % 4 * 9));
            (*table)[i] = originals.back();
        }
        table->SetItemCount(count);
        const std::vector<int> order = GetParam().order(count);

        ApplyOrder(*table, order);

        int wrong = 0;
        for (int i = 0; i < count; ++i) {
            // Failures are counted, not reported one by one, since a wrong move in a long list
            // could spoil a great many places.
            wrong += (*table)[i] == originals[static_cast<size_t>(order[static_cast<size_t>(i)])] ? 0 : 1;
        }
        EXPECT_EQ(wrong, 0) << count << " positions";
        // With a full list this index would be kMaxItems, beyond the last position.
        if (count < kMaxItems) {
            EXPECT_TRUE((*table)[count].IsEmpty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Goods, ApplyOrderCases,
                         testing::Values(OrderCase{"Unchanged", Identity},
                                         OrderCase{"Reversed",
                                                   [](int count) {
                                                       std::vector<int> order = Identity(count);
                                                       std::reverse(order.begin(), order.end());
                                                       return order;
                                                   }},
                                         OrderCase{"OneCycleThroughAll",
                                                   [](int count) {
                                                       std::vector<int> order = Identity(count);
                                                       std::rotate(order.begin(), order.begin() + 1, order.end());
                                                       return order;
                                                   }},
                                         OrderCase{"Shuffled",
                                                   [](int count) {
                                                       std::vector<int> order = Identity(count);
                                                       // The seed is fixed, so a failure comes back on the
                                                       // next run.
                                                       std::shuffle(order.begin(), order.end(), std::mt19937(20270104));
                                                       return order;
                                                   }},
                                         OrderCase{"CyclesOfThreeAndFixedPlaces",
                                                   [](int count) {
                                                       std::vector<int> order = Identity(count);
                                                       // Of each five places the first three form a cycle
                                                       // and the other two stay put: ten positions give 1,
                                                       // 2, 0, 3, 4, 6, 7, 5, 8, 9. The condition i + 2 <
                                                       // count keeps a cycle from reaching past the end.
                                                       for (int i = 0; i + 2 < count; i += 5) {
                                                           std::rotate(order.begin() + i, order.begin() + i + 1,
                                                                       order.begin() + i + 3);
                                                       }
                                                       return order;
                                                   }}),
                         CaseName());

} // namespace
