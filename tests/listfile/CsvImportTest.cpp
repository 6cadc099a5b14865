/*
 * Checks the CSV import in three stages: bytes parsed into rows with verdicts, a file read from
 * disk with its refusals, and accepted rows appended to a GoodsTable as one undoable change.
 * Table-driven cases flatten the parser's rows to short strings, so an expected result reads as
 * one line per record. The append tests pass the parse result through ImportedPositions to
 * ListChanges, then look at the table itself. The round-trip tests start from the other end: they
 * export a list with EncodeListCsv, import the bytes into an empty table and compare names,
 * openings and sales.
 */
#include "listfile/CsvImport.h"

#include "changes/ListChanges.h"
#include "listfile/ListCodec.h"
#include "listfile/ListCsv.h"
#include "support/ListBuilder.h"
#include "support/TestCases.h"
#include "toolkit/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using ::PrintTo;

// Gives the word that stands for a verdict in the expected rows, so changing one here means
// changing the cases that spell it.
const char* VerdictName(ImportVerdict verdict) {
    switch (verdict) {
    case ImportVerdict::Add:
        return "add";
    case ImportVerdict::Header:
        return "header";
    case ImportVerdict::NameHasControlCharacter:
        return "control";
    case ImportVerdict::NameOutsideCodePage:
        return "code-page";
    case ImportVerdict::NameTooLong:
        return "too-long";
    case ImportVerdict::BadNumber:
        return "number";
    case ImportVerdict::TooManyColumns:
        return "columns";
    case ImportVerdict::BadQuotes:
        return "quotes";
    case ImportVerdict::ListFull:
        return "full";
    }
    // Reached only by a value that matches no case above; a "?" in a failed comparison points to a
    // verdict this switch does not name.
    return "?";
}

// One row in a line: its number and verdict, then what it adds (the name, the opening quantity and the days that
// are not 0) or, for a refused figure, its column and text.
std::string Describe(const ImportRow& row) {
    std::string line = std::to_string(row.record) + " " + VerdictName(row.verdict);
    if (row.verdict == ImportVerdict::Add) {
        // The stored name is Windows-1251 and is turned back into UTF-8 to match the literals of
        // the cases. An empty name leaves two spaces in a row, as in "2 add  7".
        line += " " + toolkit::FromCp1251(row.stored).toStdString() + " " + std::to_string(row.monthStart);
        for (int d = 0; d < kDays; ++d) {
            // Days print from 1 while the array counts from 0: sales[2] == 1 gives " d3=1". A
            // blank day and a written 0 look the same here.
            if (row.sales[d] != 0) {
                line += " d" + std::to_string(d + 1) + "=" + std::to_string(row.sales[d]);
            }
        }
    } else if (row.verdict == ImportVerdict::BadNumber) {
        // Figures are numbered from the opening quantity: "C,0,2147483648" reports column 1, the
        // first day, because its opening 0 is column 0. The text is shown as the row keeps it,
        // decimal comma and inner spaces included.
        line += " " + std::to_string(row.column) + " " + row.text.toStdString();
    }
    return line;
}

std::vector<std::string> Rows(const CsvImport& import) {
    std::vector<std::string> rows;
    for (const ImportRow& row : import.rows) {
        rows.push_back(Describe(row));
    }
    return rows;
}

// Copies the bytes as they are without converting them, so the result is UTF-8 only because the
// literals passed in are.
QByteArray Utf8(const std::string& text) {
    return QByteArray::fromStdString(text);
}

// The separator comes before each number, so the result can follow a name or a header directly:
// Days(';', 3) is ";1;2;3".
std::string Days(char separator, int count) {
    std::string days;
    for (int d = 1; d <= count; ++d) {
        days += separator + std::to_string(d);
    }
    return days;
}

// 255 letters that take 510 bytes in UTF-8 but 255 in Windows-1251. The case using it accepts this
// name and refuses one letter more, which shows that the limit does not count the bytes of the
// input.
const std::string kLongName = [] {
    std::string name;
    for (int i = 0; i < 255; ++i) {
        name += "я";
    }
    return name;
}();

// An input and what the parser should report of it. The defaults describe a comma-separated UTF-8
// file with no header and a whole list's room. Cases are initialised by position, so one that sets
// a later field has to spell out those before it.
struct CsvCase {
    const char* name;
    QByteArray bytes;
    std::vector<std::string> rows;
    char separator = ',';
    CsvEncoding encoding = CsvEncoding::Utf8;
    // The two flags differ: a first row can be taken as a header while the columns are still read
    // in their fixed order, as in HeaderInOrder. byName is set when the header's texts decide
    // which column is which.
    bool header = false;
    bool byName = false;
    // How many positions may still be added; valid rows past it are reported as full.
    int room = kMaxItems;
};

class CsvFile : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvFile, GivesItsRowsWithWhatEachAdds) {
    const CsvCase& csv = GetParam();
    const CsvImport import = ParseCsvImport(csv.bytes, csv.room);
    ASSERT_EQ(import.error, ImportError::None);
    EXPECT_EQ(Rows(import), csv.rows);
    EXPECT_EQ(import.separator, csv.separator);
    EXPECT_EQ(import.encoding, csv.encoding);
    EXPECT_EQ(import.header, csv.header);
    EXPECT_EQ(import.byName, csv.byName);
    // Derived from the input instead of being a field of the case, so a new case with a byte-order
    // mark needs no flag for it.
    EXPECT_EQ(import.byteOrderMark, csv.bytes.startsWith("\xEF\xBB\xBF"));
    // Header and refused rows stay in the result but must not be counted as additions.
    EXPECT_EQ(import.adding, std::count_if(import.rows.begin(), import.rows.end(),
                                           [](const ImportRow& row) { return row.verdict == ImportVerdict::Add; }));
}

// `count` rows "Товар N,N".
QByteArray ManyRows(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "Товар " + std::to_string(i) + "," + std::to_string(i) + "\r\n";
    }
    return Utf8(text);
}

// The rows expected from ManyRows(count) when only `room` positions fit. With 4 and 2 they are "1
// add Товар 1 1", "2 add Товар 2 2", "3 full" and "4 full": the surplus is still listed, without
// its name or figure.
std::vector<std::string> ManyRowsRead(int count, int room) {
    std::vector<std::string> rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back(i <= room ? std::to_string(i) + " add Товар " + std::to_string(i) + " " + std::to_string(i)
                                 : std::to_string(i) + " full");
    }
    return rows;
}

// Row numbers count records of the file, not results. In BlankLines the blank records 1, 3 and 4
// give no row, yet Соль is still 5, with the spaces around its name kept. A record with an empty
// name but a figure is not blank, as QuotedSeparatorsAndQuotes shows. In BadQuotes the quote
// opened before Мёд is never closed, so the line after it belongs to record 3 and gets no row of
// its own.
INSTANTIATE_TEST_SUITE_P(
    Files, CsvFile,
    testing::Values(
        CsvCase{"NameOpeningAndDays", Utf8("Хлеб,5,1,2\r\nСоль\r\n"), {"1 add Хлеб 5 d1=1 d2=2", "2 add Соль 0"}},
        CsvCase{"ByteOrderMarkAndSemicolons",
                Utf8("\xEF\xBB\xBFХлеб;5;;3\nМёд;-2\n"),
                {"1 add Хлеб 5 d2=3", "2 add Мёд -2"},
                ';'},
        // "Хлеб;3" and "Чай №5;1" in Windows-1251: not valid UTF-8.
        CsvCase{"Windows1251",
                QByteArray("\xD5\xEB\xE5\xE1;3\r\n\xD7\xE0\xE9 \xB9\x35;1\r\n"),
                {"1 add Хлеб 3", "2 add Чай №5 1"},
                ';',
                CsvEncoding::Windows1251},
        CsvCase{"Tabs", Utf8("Хлеб\t5\t\t2\nСоль, крупная\t1\n"), {"1 add Хлеб 5 d2=2", "2 add Соль, крупная 1"}, '\t'},
        // Names with commas, unquoted as a spreadsheet in a Russian locale writes them: the semicolons agree.
        CsvCase{"UnquotedCommasInSemicolonFile",
                Utf8("Сок, 1л;4\nСок, 2л, яблоко;5\nЧай;6\n"),
                {"1 add Сок, 1л 4", "2 add Сок, 2л, яблоко 5", "3 add Чай 6"},
                ';'},
        CsvCase{"QuotedSeparatorsAndQuotes",
                Utf8("\"Сок \"\"Дачный\"\", 1л; яблоко\",\"4\"\r\n\"\",7\r\n\"a\",\"\"\r\n"),
                {"1 add Сок \"Дачный\", 1л; яблоко 4", "2 add  7", "3 add a 0"}},
        // A spreadsheet numbers the record of two lines as one row.
        CsvCase{
            "LineBreakInsideQuotes", Utf8("\"Хлеб\r\nбелый\";2\r\nСоль;\"1\"\r\n"), {"1 control", "2 add Соль 1"}, ';'},
        CsvCase{"ControlCharacter",
                Utf8("\"Хлеб\tбелый\";2\nЧай\x7F;1\nСоль;1\n"),
                {"1 control", "2 control", "3 add Соль 1"},
                ';'},
        CsvCase{"ExportHeaderByName",
                Utf8("№;Наименование;В наличии;Ост.на месяц;Продано;Получено;Отписано" + Days(';', 31) +
                     "\r\n1;Хлеб;9;4;1;6;0;0;0;1" + std::string(28, ';') + "0\r\n"),
                {"1 header", "2 add Хлеб 4 d3=1"},
                ';',
                CsvEncoding::Utf8,
                true,
                true},
        // Columns in any order; one with another header is left out, text and all.
        CsvCase{"ColumnsByName",
                Utf8("12,Наименование,Цена,Ост.на месяц,31\r\n3,Хлеб,\"45,50\",7,\r\n"),
                {"1 header", "2 add Хлеб 7 d12=3"},
                ',',
                CsvEncoding::Utf8,
                true,
                true},
        // A figure the list cannot take holds no letter: the first row is data, refused.
        CsvCase{"FirstRowWithABadFigure", Utf8("Мука;1,5\nХлеб;5\n"), {"1 number 0 1,5", "2 add Хлеб 5"}, ';'},
        CsvCase{"HeaderInOrder",
                Utf8("Товар;Остаток\nХлеб;5\n"),
                {"1 header", "2 add Хлеб 5"},
                ';',
                CsvEncoding::Utf8,
                true},
        CsvCase{"BlankLines", Utf8("\r\nХлеб,1\r\n\r\n,,\r\n  Соль ,2\r\n\r\n"), {"2 add Хлеб 1", "5 add   Соль  2"}},
        CsvCase{"NameOf255And256Characters",
                Utf8(kLongName + ",1\n" + kLongName + "я,2\n"),
                {"1 add " + kLongName + " 1", "2 too-long"}},
        CsvCase{"TextBeyondTheLastDay",
                Utf8("Хлеб" + Days(',', 32) + ",x\nСоль" + Days(',', 32) + ",,\n"),
                {"1 columns", "2 add Соль 1" +
                                  [] {
                                      // Days(',', 32) puts its 1 in the opening column, which
                                      // moves the rest along by one: day 1 holds 2 and day 31
                                      // holds 32. Empty columns after the last day are let
                                      // through, while the "x" there refuses the row above.
                                      std::string days;
                                      for (int d = 1; d <= kDays; ++d) {
                                          days += " d" + std::to_string(d) + "=" + std::to_string(d + 1);
                                      }
                                      return days;
                                  }()}},
        CsvCase{"DecimalComma",
                Utf8("Хлеб;2\nМука;1,5\nСоль;1.0\nЧай;1 000\n"),
                {"1 add Хлеб 2", "2 number 0 1,5", "3 number 0 1.0", "4 number 0 1 000"},
                ';'},
        CsvCase{"NumbersBeyond32Bits",
                Utf8("A,2147483647,-2147483648, +7 \nB,9999999999\nC,0,2147483648\nD,-\n"),
                {"1 add A 2147483647 d1=-2147483648 d2=7", "2 number 0 9999999999", "3 number 1 2147483648",
                 "4 number 0 -"}},
        CsvCase{"OutsideTheCodePage", Utf8("Чай 🍵,1\nÜber,2\nЁж,3\n"), {"1 code-page", "2 code-page", "3 add Ёж 3"}},
        CsvCase{"BadQuotes", Utf8("\"Хлеб\"x,1\nСоль,2\n\"Мёд,3\nЧай,4\n"), {"1 quotes", "2 add Соль 2", "3 quotes"}},
        CsvCase{"1501Rows", ManyRows(1501), ManyRowsRead(1501, 1500)},
        CsvCase{"ListNearlyFull", ManyRows(4), ManyRowsRead(4, 2), ',', CsvEncoding::Utf8, false, false, 2}),
    CaseName());

// A file refused as a whole, with the reason. Bytes given as a plain literal end at its first zero
// byte, so a case containing zeros has to pass its length, as ZeroBytes does.
struct EmptyCase {
    const char* name;
    QByteArray bytes;
    ImportError error;
};

class CsvFileRefused : public testing::TestWithParam<EmptyCase> {};

// A refused file gives no rows at all, not even its header, although a header does get a row in a
// file that has data.
TEST_P(CsvFileRefused, Whole) {
    const CsvImport import = ParseCsvImport(GetParam().bytes, kMaxItems);
    EXPECT_EQ(import.error, GetParam().error);
    EXPECT_TRUE(import.rows.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, CsvFileRefused,
                         testing::Values(EmptyCase{"NoBytes", "", ImportError::Empty},
                                         EmptyCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", ImportError::Empty},
                                         EmptyCase{"BlankRows", "\r\n\n,,,\r\n", ImportError::Empty},
                                         EmptyCase{"HeaderAlone", "Наименование;Ост.на месяц\r\n", ImportError::Empty},
                                         // UTF-16 as a spreadsheet's "Unicode text" writes it, or any binary file.
                                         EmptyCase{"ZeroBytes", QByteArray("\xFF\xFEH\0i\0", 6), ImportError::NotText},
                                         EmptyCase{"MoreRowsThanThePreviewTakes", ManyRows(kMaxImportRows + 1),
                                                   ImportError::TooLarge}),
                         CaseName());

// What "Добавить" does with them: one change of the list, which one undo takes back whole.
AddStatus Append(GoodsTable& table, const CsvImport& import) {
    // This history lasts for the one call, so nothing appended here can be undone later; the undo
    // test below keeps a ListChanges of its own.
    ListChanges changes(table);
    return changes.AppendPositions(ImportedPositions(import));
}

TEST(CsvImport, ValidRowsAreAppendedAfterThePositionsInUseAsOneChange) {
    GoodsTable table;
    ListBuilder(table).Position("Старый", 3).Receipt("1", 2);
    // A copy, so that later changes to the table cannot alter what it is compared with.
    const zemb before = table[0];
    // One position is already in use, hence the room of one less. Of the four records the blank
    // one is skipped and Соль is refused for its "x", which leaves two to add.
    const CsvImport import = ParseCsvImport(Utf8("Хлеб,5,0,2\n,,\nСоль,x\nМёд,-1\n"), kMaxItems - 1);
    ASSERT_EQ(import.adding, 2);
    ListChanges changes(table);

    ASSERT_EQ(changes.AppendPositions(ImportedPositions(import)), AddStatus::Added);

    ASSERT_EQ(table.itemCount(), 3);
    EXPECT_TRUE(table[0] == before);
    EXPECT_EQ(table[1].name, toolkit::ToCp1251(U("Хлеб")).value());
    EXPECT_EQ(table[1].monthStart, 5);
    EXPECT_EQ(table[1].sales[1], 2);
    // An import brings figures only: the new positions have no receipt or dispatch lines.
    EXPECT_EQ(table[1].receiptCount + table[1].dispatchCount, 0);
    EXPECT_EQ(table[2].name, toolkit::ToCp1251(U("Мёд")).value());
    EXPECT_EQ(table[2].monthStart, -1);
    // The record after the last one must stay blank, so the skipped and refused rows left nothing
    // behind.
    EXPECT_TRUE(table[3].IsEmpty());

    ASSERT_NE(changes.Undo(), nullptr);
    EXPECT_EQ(table.itemCount(), 1);
    EXPECT_TRUE(table[0] == before);
    // Lowering the count is not enough: the records themselves must be blank again.
    EXPECT_TRUE(table[1].IsEmpty() && table[2].IsEmpty());
    // ListBuilder filled the first position before this history existed, so the import was its
    // only step and one undo uses it up.
    EXPECT_EQ(changes.NextUndo(), nullptr);
}

// Every list file of the test corpus, exported in both forms and imported into an empty list.
class CorpusRoundTrip : public testing::TestWithParam<CsvForm> {};

TEST_P(CorpusRoundTrip, GivesTheSameNamesOpeningsAndSales) {
    const QStringList files = QDir(QStringLiteral(MIRVAL_LIST_CORPUS)).entryList(QDir::Files, QDir::Name);
    // Keeps the test from passing with nothing checked when the corpus folder is empty or the path
    // is wrong.
    ASSERT_GE(files.size(), 5);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(QStringLiteral(MIRVAL_LIST_CORPUS) + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const DecodedList list = DecodeList(file.readAll());
        ASSERT_EQ(list.error, ListError::None);
        // Refers to the table that `list` owns, so `list` has to stay alive for the whole pass of
        // the loop.
        const GoodsTable& original = *list.table;

        const CsvImport import = ParseCsvImport(EncodeListCsv(original, GetParam()), kMaxItems);
        // The export of an empty list holds no positions, and the import refuses it as empty;
        // there is nothing more to compare for this file.
        if (original.itemCount() == 0) {
            EXPECT_EQ(import.error, ImportError::Empty);
            continue;
        }
        ASSERT_EQ(import.error, ImportError::None);
        // Both export forms must be recognised by their header texts, since the export has
        // columns, such as the stock and the totals, that the import leaves out.
        EXPECT_TRUE(import.byName);
        GoodsTable imported;
        ASSERT_EQ(Append(imported, import), AddStatus::Added);
        ASSERT_EQ(imported.itemCount(), original.itemCount());
        // Receipt and dispatch lines are not compared, because imported positions have none.
        for (int i = 0; i < original.itemCount(); ++i) {
            EXPECT_EQ(imported[i].name, original[i].name) << i;
            EXPECT_EQ(imported[i].monthStart, original[i].monthStart) << i;
            EXPECT_EQ(imported[i].sales, original[i].sales) << i;
        }
    }
}

// Names with every byte a name may hold, and every separator and quote.
TEST_P(CorpusRoundTrip, KeepsEveryCharacterANameMayHold) {
    GoodsTable original;
    std::string every;
    // Starts at the space and leaves out 0x7F, because the import refuses control characters in
    // names. The counter is an int so that it can reach 0x100 and end the loop.
    for (int b = 0x20; b < 0x100; ++b) {
        if (b != 0x7F) {
            every += static_cast<char>(b);
        }
    }
    // The 223 bytes are split into names of 128 and 95, both well within the limit of 255.
    original[0].name = every.substr(0, 128);
    original[1].name = every.substr(128);
    // The spaces at both ends matter too: they are lost if the export or the import trims names.
    original[2].name = " ;,\"\" ";
    original[3].name = "\"";
    original.SetItemCount(4);
    // The ends of the 32-bit range, placed in the opening quantity and in day 31, the last column
    // the import reads.
    original[3].monthStart = INT32_MIN;
    original[3].sales[30] = INT32_MAX;

    const CsvImport import = ParseCsvImport(EncodeListCsv(original, GetParam()), kMaxItems);
    GoodsTable imported;
    ASSERT_EQ(Append(imported, import), AddStatus::Added);
    ASSERT_EQ(imported.itemCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(imported[i].name, original[i].name) << i;
        EXPECT_EQ(imported[i].monthStart, original[i].monthStart) << i;
        EXPECT_EQ(imported[i].sales, original[i].sales) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, CorpusRoundTrip, testing::Values(CsvForm::Excel, CsvForm::Plain),
                         [](const testing::TestParamInfo<CsvForm>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names; without this function the two forms would appear as 0 and 1.
                             return info.param == CsvForm::Excel ? "Excel" : "Plain";
                         });

// Gives each test a temporary folder of its own, removed with its contents when the fixture is
// destroyed.
class ReadCsvFile : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a folder
    // that was not created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
};

TEST_F(ReadCsvFile, ReadsARegularFile) {
    QFile file(Path("Товары.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Utf8("Хлеб;2\n"));
    // Closing flushes QFile's buffer; without it the import could read the file before the bytes
    // reach it.
    file.close();
    const CsvImport import = ReadCsvImport(file.fileName(), kMaxItems);
    ASSERT_EQ(import.error, ImportError::None);
    EXPECT_EQ(Rows(import), std::vector<std::string>{"1 add Хлеб 2"});
}

TEST_F(ReadCsvFile, RefusesWhatIsNoRegularFileWithoutWaiting) {
    EXPECT_EQ(ReadCsvImport(Path("missing.csv"), kMaxItems).error, ImportError::CannotOpen);
    EXPECT_EQ(ReadCsvImport(dir.path(), kMaxItems).error, ImportError::CannotOpen);
    // Opening a pipe with no writer for reading would wait for one.
    const QString pipe = Path("pipe.csv");
    // The owner may read and write the pipe, so the refusal comes from what it is and not from its
    // permissions. If the import did wait for a writer, this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(ReadCsvImport(pipe, kMaxItems).error, ImportError::CannotOpen);
}

TEST_F(ReadCsvFile, RefusesAFileLargerThanAnyImportUnread) {
    QFile file(Path("large.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Grows the file by one byte more than allowed without writing any data. The new bytes are
    // zeros, which the parser would call NotText, so TooLarge shows that the size is judged before
    // the content.
    ASSERT_TRUE(file.resize(kMaxImportBytes + 1));
    file.close();
    EXPECT_EQ(ReadCsvImport(file.fileName(), kMaxItems).error, ImportError::TooLarge);
}

} // namespace
