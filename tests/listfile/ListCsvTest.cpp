/*
 * Checks the CSV text made from a goods table, comparing whole outputs byte for byte where the
 * data is small and chosen fragments where it is large. Tables are filled through ListBuilder or
 * directly, encoded in plain or Excel form, and set against strings assembled from a shared header
 * and runs of zero fields. The saving path is checked too, with a file size limit forcing a write
 * to fail.
 */
#include "listfile/ListCsv.h"

#include "DiskFiles.h"
#include "support/ListBuilder.h"
#include "support/TestCases.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Seven named columns and 31 days make 38 fields, so a row has five figures after its name and
// then the days.
const std::string kHeader = "№,Наименование,В наличии,Ост.на месяц,Продано,Получено,Отписано,"
                            "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31\r\n";

// `count` fields of 0, each after its comma.
std::string Zeros(int count) {
    std::string fields;
    for (int i = 0; i < count; ++i) {
        fields += ",0";
    }
    return fields;
}

std::string Csv(const GoodsTable& table) {
    return EncodeListCsv(table).toStdString();
}

TEST(ListCsv, WritesTheHeaderAndEveryPositionWithItsFiguresAndDays) {
    GoodsTable table;
    ListBuilder(table)
        .Position("Сок \"Дачный\", 1л; яблоко", 10)
        .Sale(1, 2)
        .Receipt("R1", 5)
        .Dispatch("D1", 3)
        // A position whose figures are all zero: zeros are written, not left empty as in the window.
        .Position("Хлеб")
        .Position("Tea", -4)
        .Sale(31, 7);

    // Stock is month start less sales plus receipts less dispatches: 10 - 2 + 5 - 3 = 10, and -4 -
    // 7 = -11 for Tea. Zeros(30) fills the days other than the one written out.
    const std::string expected = kHeader + "1,\"Сок \"\"Дачный\"\", 1л; яблоко\",10,10,2,5,3,2" + Zeros(30) + "\r\n" +
                                 "2,Хлеб,0,0,0,0,0,0" + Zeros(30) + "\r\n" + "3,Tea,-11,-4,7,0,0" + Zeros(30) +
                                 ",7\r\n";
    EXPECT_EQ(Csv(table), expected);
}

// The form a spreadsheet in a Russian locale opens: the same records with a byte-order mark and ";".
TEST(ListCsv, ExcelFormHasAByteOrderMarkAndSemicolons) {
    GoodsTable table;
    ListBuilder(table).Position("Сок \"Дачный\", 1л; яблоко", 10).Sale(1, 2).Position("Хлеб", -3);

    std::string expected = kHeader + "1,\"Сок \"\"Дачный\"\", 1л; яблоко\",8,10,2,0,0,2" + Zeros(30) + "\r\n" +
                           "2,Хлеб,-3,-3,0,0,0,0" + Zeros(30) + "\r\n";
    // No field holds a bare separator, so every comma of the plain form is a separator.
    std::string excel = "\xEF\xBB\xBF";
    bool quoted = false;
    for (const char c : expected) {
        // A doubled quote flips the state twice and so leaves it unchanged, which keeps the comma
        // inside the quoted name from becoming a semicolon.
        quoted = c == '"' ? !quoted : quoted;
        excel += c == ',' && !quoted ? ';' : c;
    }
    EXPECT_EQ(EncodeListCsv(table, CsvForm::Excel).toStdString(), excel);
}

// Names of the longest kind: 255 characters of three UTF-8 bytes, 255 quotes.
TEST(ListCsv, LongestNamesAreWrittenWhole) {
    GoodsTable table;
    for (int i = 0; i < kMaxItems; ++i) {
        // Byte 0x85 is one stored character that comes out as a three-byte "…". Even indexes get
        // it, so row 1 has ellipses and row 1500, index 1499, has quotes.
        table[i].name = std::string(kMaxTextBytes, i % 2 == 0 ? '\x85' : '"');
        table[i].monthStart = INT32_MIN;
        table[i].sales.fill(INT32_MIN);
    }
    table.SetItemCount(kMaxItems);
    const QByteArray csv = EncodeListCsv(table, CsvForm::Excel);
    std::string ellipses;
    for (int i = 0; i < kMaxTextBytes; ++i) {
        ellipses += "…";
    }
    EXPECT_TRUE(csv.contains(QByteArray::fromStdString("\r\n1;" + ellipses + ";")));
    EXPECT_TRUE(csv.contains(QByteArray::fromStdString("\r\n1500;\"" + std::string(2 * kMaxTextBytes, '"') + "\";")));
    EXPECT_TRUE(csv.endsWith(";-2147483648\r\n"));
}

TEST(ListCsv, FailedWriteLeavesNoFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GoodsTable table;
    for (int i = 0; i < 100; ++i) {
        ListBuilder(table).Position("Товар с длинным названием");
    }
    ListError result = ListError::None;
    {
        // Each of the 100 rows has 36 zero fields of two bytes, at least 7200 bytes in all, so the
        // write must cross 4096. The block ends the limit before the second save.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Applied());
        result = SaveListCsv(dir.filePath("list.csv"), table, CsvForm::Excel);
    }
    EXPECT_EQ(result, ListError::WriteFailed);
    // Hidden and system entries are included so that a leftover temporary file would be noticed.
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    ASSERT_EQ(SaveListCsv(dir.filePath("list.csv"), table, CsvForm::Plain), ListError::None);
    EXPECT_EQ(ReadFile(dir.filePath("list.csv")), EncodeListCsv(table, CsvForm::Plain));
}

TEST(ListCsv, EmptyListIsTheHeaderAlone) {
    GoodsTable table;
    EXPECT_EQ(Csv(table), kHeader);
}

struct NameCase {
    const char* name;
    const char* stored;
    std::string field;
};

class ListCsvName : public testing::TestWithParam<NameCase> {};

TEST_P(ListCsvName, IsQuotedOnlyWhenASpreadsheetWouldSplitIt) {
    GoodsTable table;
    ListBuilder(table).Position(GetParam().stored);
    EXPECT_EQ(Csv(table), kHeader + "1," + GetParam().field + ",0,0,0,0,0,0" + Zeros(30) + "\r\n");
}

// Two stored quotes become six: each is doubled and a pair encloses them. A semicolon forces
// quoting even in the plain form, while spaces do not.
INSTANTIATE_TEST_SUITE_P(Names, ListCsvName,
                         testing::Values(NameCase{"Plain", "Мед ё", "Мед ё"}, NameCase{"Empty", "", ""},
                                         NameCase{"Comma", "a,b", "\"a,b\""}, NameCase{"Semicolon", "a;b", "\"a;b\""},
                                         NameCase{"QuotesOnly", "\"\"", "\"\"\"\"\"\""},
                                         NameCase{"LineBreaks", "a\r\nb", "\"a\r\nb\""},
                                         NameCase{"Spaces", " a b ", " a b "}),
                         CaseName());

} // namespace
