/*
 * Exercises EncodeList and DecodeList against each other and against byte images built field by
 * field with ListFileBytes. The separate images pin the layout itself, which a round trip can't
 * do: a mistake made the same way in writing and reading would cancel out. Refusals are driven by
 * two parameterized suites, one of tables that can't be written and one of damaged files, each
 * naming the exact error expected. DecodeList is tried in two forms, one returning a new table and
 * one filling a table the caller keeps; for the second, what remains in the table after a refusal
 * matters as much as the error.
 */
#include "listfile/ListCodec.h"

#include "ListFileBytes.h"
#include "support/TestCases.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>

namespace {

using ::PrintTo;

// A failed ASSERT here returns from this helper alone, so the calling test carries on with its
// next statement.
void ExpectSameList(const GoodsTable& expected, const GoodsTable& actual) {
    ASSERT_EQ(actual.itemCount(), expected.itemCount());
    // Runs over the full capacity rather than itemCount(), so a record left over from an earlier,
    // longer list is caught too.
    for (int i = 0; i < kMaxItems; ++i) {
        ASSERT_TRUE(actual[i] == expected[i]) << "record " << i << " differs";
    }
}

std::string Repeat(char c, size_t n) {
    return std::string(n, c);
}

// Every field varies with the position and the line, so a field written in the wrong place shows.
void FillRichList(GoodsTable& table) {
    table.SetItemCount(kMaxItems);
    for (int i = 0; i < kMaxItems; ++i) {
        zemb& item = table[i];
        // Windows-1251 "Товар" and bytes from the top half of the code page.
        item.name = "\xD2\xEE\xE2\xE0\xF0 " + std::to_string(i) + (i % 5 == 0 ? "\xFF\x80\xB9" : "");
        for (int d = 0; d < kDays; ++d) {
            // Gives values from -48 to 48. With 31 days, position 3 has 96 % 97 - 48 = 48 on day
            // index 3 and 97 % 97 - 48 = -48 on the next. The same day in the following position
            // differs as well, because 31 is not a multiple of 97.
            item.sales[d] = (i * kDays + d) % 97 - 48;
        }
        // Even positions go negative and odd ones large, so both signs pass through the codec:
        // position 2 gets -2, position 3 gets 3000.
        item.monthStart = i % 2 == 0 ? -i : i * 1000;
        // The first two positions and the last one get all their lines, which puts full positions
        // side by side and at the very end of the file.
        const bool full = i == 0 || i == 1 || i == kMaxItems - 1;
        item.receiptCount = full ? kMaxLines : i % (kMaxLines + 1);
        // The factor 7 keeps the two counts apart, so swapping them would show: position 2 has 2
        // receipts and 14 dispatches, position 5 has 5 and 4. Outside the full positions they
        // agree only when both are 0, as at position 31.
        item.dispatchCount = full ? kMaxLines : (i * 7) % (kMaxLines + 1);
        for (int j = 0; j < item.receiptCount; ++j) {
            // Quantities run from -15 to 14, and each third note is empty, so empty texts also
            // occur between filled ones.
            item.receipts[j] = {"\xCF" + std::to_string(i) + "/" + std::to_string(j), j - 15,
                                j % 3 == 0 ? "" : "\xEF\xF0\xE8\xEC " + std::to_string(j)};
        }
        for (int j = 0; j < item.dispatchCount; ++j) {
            item.dispatches[j] = {"\xCE" + std::to_string(j), j % 2 == 0 ? INT_MIN + j : INT_MAX - j,
                                  j == 29 ? Repeat('n', 255) : "\xEE" + std::to_string(i)};
        }
    }
    // Replaces two of the generated names with the extremes, the longest text and the empty one.
    // This has to follow the loop, which would overwrite them.
    table[7].name = Repeat('\xE9', 255);
    table[8].name.clear();
}

// The count is written even when it is 0, so an encoded empty list is 4 bytes and not a
// zero-length file.
TEST(EncodeList, EmptyListIsFourZeroBytes) {
    GoodsTable table;
    const EncodedList encoded = EncodeList(table);
    ASSERT_EQ(encoded.error, ListError::None);
    EXPECT_EQ(encoded.bytes, QByteArray(4, '\0'));
}

// The sum is 4 bytes of count, 4 of name length, 2 for "A" with its zero byte, and 136 of figures:
// 31 days, the month start and two line counts, 34 ints of 4 bytes each.
TEST(EncodeList, OneLetterPositionWithNoLinesTakes146Bytes) {
    GoodsTable table;
    table[0].name = "A";
    table.SetItemCount(1);
    const EncodedList encoded = EncodeList(table);
    ASSERT_EQ(encoded.error, ListError::None);
    EXPECT_EQ(encoded.bytes.size(), 146);
    EXPECT_EQ(encoded.bytes, ListFileBytes().Int(1).Text("A").Figures(0, 0, 0).bytes);
}

TEST(EncodeList, WritesEveryFieldInLayoutOrder) {
    GoodsTable table;
    zemb& item = table[0];
    item.name = "Ab";
    for (int d = 0; d < kDays; ++d) {
        // A different value for each day, so days written in the wrong order can't match the
        // expected bytes.
        item.sales[d] = d + 1;
    }
    item.monthStart = -3;
    item.receipts[0] = {"N1", 5, "note"};
    item.receipts[1] = {"N2", -6, ""};
    item.receiptCount = 2;
    // Four different bytes in the quantity make its byte order visible in the check at the end.
    item.dispatches[0] = {"D", 0x01020304, "x"};
    item.dispatchCount = 1;
    // Lines behind the counts are not part of the position and are never written.
    item.receipts[2] = {"stale", 9, "stale"};
    // A second position shows that the next name follows directly after the last dispatch line,
    // with nothing in between.
    table[1].name = "Z";
    table.SetItemCount(2);

    ListFileBytes expected;
    expected.Int(2).Text("Ab");
    for (int d = 0; d < kDays; ++d) {
        expected.Int(d + 1);
    }
    // Both counts come before the first line, and all receipts come before the dispatches. A
    // reader therefore needs both counts to tell where one kind ends and the other begins.
    expected.Int(-3).Int(2).Int(1).Line("N1", 5, "note").Line("N2", -6, "").Line("D", 0x01020304, "x");
    expected.Text("Z").Figures(0, 0, 0);

    const EncodedList encoded = EncodeList(table);
    ASSERT_EQ(encoded.error, ListError::None);
    EXPECT_EQ(encoded.bytes, expected.bytes);
    // Little-endian: the lowest byte first.
    EXPECT_EQ(expected.bytes.mid(expected.bytes.indexOf("D") + 2, 4), QByteArray("\x04\x03\x02\x01", 4));
}

// The stored length includes the closing zero byte: 255 + 1 = 256, or 0x100, the smallest length
// that needs its second byte.
TEST(EncodeList, Text255BytesLongIsStoredWithLength256) {
    GoodsTable table;
    table[0].name = Repeat('x', 255);
    table.SetItemCount(1);
    const EncodedList encoded = EncodeList(table);
    ASSERT_EQ(encoded.error, ListError::None);
    // Offset 4 skips the position count. The explicit size is needed because the literal begins
    // with a zero byte and would otherwise be taken as empty.
    EXPECT_EQ(encoded.bytes.mid(4, 4), QByteArray("\x00\x01\x00\x00", 4));
    EXPECT_EQ(encoded.bytes, ListFileBytes().Int(1).Text(Repeat('x', 255)).Figures(0, 0, 0).bytes);
    EXPECT_EQ(encoded.bytes.size(), 4 + 4 + 256 + 136);
}

// One way to make a table unwritable: breakTable is applied to a table that is valid until then,
// and error is what EncodeList must answer.
struct UnwritableCase {
    const char* name;
    std::function<void(GoodsTable&)> breakTable;
    ListError error;
};

class EncodeRefuses : public testing::TestWithParam<UnwritableCase> {};

TEST_P(EncodeRefuses, WithNothingWritten) {
    GoodsTable table;
    table.SetItemCount(3);
    // Gives the last position one line of each kind, so that cases damaging its lines touch data
    // inside the counts. Behind a count of 0 the damage would be ignored and the table accepted.
    table[2].receiptCount = 1;
    table[2].dispatchCount = 1;
    GetParam().breakTable(table);
    const EncodedList encoded = EncodeList(table);
    EXPECT_EQ(encoded.error, GetParam().error) << Describe(encoded.error);
    // Bytes of positions already encoded before the bad one must not be handed back along with the
    // error.
    EXPECT_TRUE(encoded.bytes.isEmpty());
}

// Zero bytes are tried inside a text, as the whole text and at its end. Since reading stops at the
// first one, "a\0b" would come back as "a". The explicit lengths keep the zero bytes in the
// strings; without them the constructor would stop at the first.
INSTANTIATE_TEST_SUITE_P(
    ListCodec, EncodeRefuses,
    testing::Values(UnwritableCase{"NameWithZeroByte", [](GoodsTable& t) { t[0].name = std::string("a\0b", 3); },
                                   ListError::TextHasZeroByte},
                    UnwritableCase{"NumberIsOneZeroByte",
                                   [](GoodsTable& t) { t[2].receipts[0].number = std::string(1, '\0'); },
                                   ListError::TextHasZeroByte},
                    UnwritableCase{"NoteEndingInZeroByte",
                                   [](GoodsTable& t) { t[2].dispatches[0].note = std::string("n\0", 2); },
                                   ListError::TextHasZeroByte},
                    UnwritableCase{"LineCountAboveCapacity", [](GoodsTable& t) { t[0].receiptCount = kMaxLines + 1; },
                                   ListError::TableOutOfRange},
                    UnwritableCase{"NegativeLineCount", [](GoodsTable& t) { t[1].dispatchCount = -1; },
                                   ListError::TableOutOfRange}),
    CaseName());

// Both texts exceed the 255-byte limit but lie outside the list: record 1 is behind an item count
// of 1, and the receipt is behind a receipt count of 0.
TEST(EncodeList, LongTextBeyondTheCountIsNotWrittenAndNotRefused) {
    GoodsTable table;
    table.SetItemCount(1);
    table[1].name = Repeat('a', 300);
    table[0].receipts[0].note = Repeat('a', 300);
    EXPECT_EQ(EncodeList(table).error, ListError::None);
}

// No bytes at all is accepted although the count is missing, whereas a file of 1 to 3 bytes is
// refused as cut short.
TEST(DecodeList, ZeroLengthFileIsAnEmptyList) {
    const DecodedList decoded = DecodeList(QByteArrayView());
    ASSERT_NE(decoded.table, nullptr);
    EXPECT_EQ(decoded.table->itemCount(), 0);
    EXPECT_TRUE((*decoded.table)[0].IsEmpty());
}

TEST(DecodeList, FourZeroBytesAreAnEmptyList) {
    const DecodedList decoded = DecodeList(QByteArray(4, '\0'));
    ASSERT_NE(decoded.table, nullptr) << Describe(decoded.error);
    EXPECT_EQ(decoded.table->itemCount(), 0);
}

// Compares tables and not bytes, so it also proves that the decoder leaves nothing out at full
// capacity.
TEST(DecodeList, RichListComesBackWhole) {
    GoodsTable table;
    FillRichList(table);
    const EncodedList encoded = EncodeList(table);
    ASSERT_EQ(encoded.error, ListError::None) << Describe(encoded.error);
    const DecodedList decoded = DecodeList(encoded.bytes);
    ASSERT_NE(decoded.table, nullptr) << Describe(decoded.error);
    ExpectSameList(table, *decoded.table);
}

TEST(DecodeList, LeavesEveryRecordAndLineItDoesNotFillEmpty) {
    const QByteArray bytes = ListFileBytes().Int(1).Text("A").Figures(4, 1, 0).Line("N", 2, "n").bytes;
    const DecodedList decoded = DecodeList(bytes);
    ASSERT_NE(decoded.table, nullptr) << Describe(decoded.error);
    const GoodsTable& table = *decoded.table;
    EXPECT_EQ(table.itemCount(), 1);
    // The inner parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(table[0].receipts[0], (nakladnye{"N", 2, "n"}));
    EXPECT_EQ(table[0].receipts[1], nakladnye{});
    EXPECT_EQ(table[0].dispatches[0], nakladnye{});
    for (int i = 1; i < kMaxItems; ++i) {
        ASSERT_TRUE(table[i].IsEmpty()) << i;
    }
}

// The stored length says how far to skip, the first zero byte where the text ends. Here 4 bytes
// are consumed, "ab" is kept, and the figures are read from after the 'c'. The zero byte need not
// be the last of the field.
TEST(DecodeList, TextEndsAtItsFirstZeroByte) {
    const QByteArray bytes =
        ListFileBytes().Int(1).Field(4, std::string_view("ab\0c", 4), false).Figures(0, 0, 0).bytes;
    const DecodedList decoded = DecodeList(bytes);
    ASSERT_NE(decoded.table, nullptr) << Describe(decoded.error);
    EXPECT_EQ((*decoded.table)[0].name, "ab");
}

// The windows no longer let control characters in, but files made before keep them as they are.
TEST(DecodeList, ControlCharactersAreReadAsStored) {
    const std::string name = "a\tb\nc\r\x01\x1F\x7F";
    const DecodedList decoded = DecodeList(ListFileBytes().Int(1).Text(name).Figures(0, 0, 0).bytes);
    ASSERT_NE(decoded.table, nullptr) << Describe(decoded.error);
    EXPECT_EQ((*decoded.table)[0].name, name);
}

TEST(DecodeList, AcceptsTheLongestTextAndTheFullestPosition) {
    ListFileBytes file;
    file.Int(1).Text(Repeat('x', 255)).Figures(0, kMaxLines, kMaxLines);
    // The first 30 lines are receipts and the next 30 dispatches, so the last dispatch, index 29,
    // carries j = 59.
    for (int j = 0; j < 2 * kMaxLines; ++j) {
        file.Line(Repeat('n', 255), j, Repeat('m', 255));
    }
    const DecodedList decoded = DecodeList(file.bytes);
    ASSERT_NE(decoded.table, nullptr) << Describe(decoded.error);
    EXPECT_EQ((*decoded.table)[0].dispatches[29].quantity, 59);
    EXPECT_EQ((*decoded.table)[0].dispatches[29].note, Repeat('m', 255));
}

// A small file with every kind of field: two positions, lines of both kinds, texts of several lengths.
ListFileBytes SmallValidFile() {
    ListFileBytes file;
    file.Int(2).Text("Ab").Figures(-3, 2, 1, 7).Line("N1", 5, "note").Line("", -1, "").Line("D", 2, "x");
    file.Text("").Figures(0, 0, 0);
    return file;
}

// One position with lines of both kinds and a 255-byte note: with a single position the size check up front
// lets nearly every cut through, so the sweep lands inside the lines and inside their texts.
ListFileBytes OnePositionWithLines() {
    ListFileBytes file;
    file.Int(1).Text("Ab").Figures(4, 2, 2, 9).Line("N1", 5, "note").Line("", -1, std::string(255, 'n'));
    file.Line("D", 2, "").Line("D2", 3, "x");
    return file;
}

// The truncation and damage tests start from this file, so their refusals mean something only
// while the undamaged file is accepted.
TEST(DecodeList, SmallValidFileIsAccepted) {
    const DecodedList decoded = DecodeList(SmallValidFile().bytes);
    ASSERT_NE(decoded.table, nullptr) << Describe(decoded.error);
    EXPECT_EQ(decoded.table->itemCount(), 2);
    EXPECT_EQ((*decoded.table)[0].sales[0], 7);
    EXPECT_EQ((*decoded.table)[0].dispatches[0], (nakladnye{"D", 2, "x"}));
}

// A list read into a table that holds another gives the same table as one read into a fresh table,
// whichever of the two lists is the longer.
TEST(DecodeList, IntoATableInUseReplacesTheWholeList) {
    GoodsTable rich;
    FillRichList(rich);
    const QByteArray richBytes = EncodeList(rich).bytes;
    const QByteArray smallBytes = SmallValidFile().bytes;
    // Decoding into a new table supplies the reference for what the reused table must look like.
    const DecodedList small = DecodeList(smallBytes);
    ASSERT_NE(small.table, nullptr);

    GoodsTable table;
    ASSERT_EQ(DecodeList(richBytes, table), ListError::None);
    // Going from 1500 positions to 2 is the step that would expose old names, lines or counts left
    // behind.
    ASSERT_EQ(DecodeList(smallBytes, table), ListError::None);
    ExpectSameList(*small.table, table);
    ASSERT_EQ(DecodeList(richBytes, table), ListError::None);
    ExpectSameList(rich, table);
}

TEST(DecodeList, RefusesTheFileTruncatedAfterAnyFieldOrInsideOne) {
    const struct {
        const char* name;
        ListFileBytes file;
    } files[] = {{"two positions", SmallValidFile()}, {"one position with lines", OnePositionWithLines()}};
    // Read into one kept table, as the open command does: every refusal must leave it without positions.
    GoodsTable buffer;
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        ASSERT_EQ(DecodeList(file.bytes, buffer), ListError::None);
        // A refused read leaves the table as it was, so the list just loaded has to be dropped
        // first; otherwise the checks for an empty table below would fail.
        buffer.Clear();
        // Starts at 1 because a zero-length file is a valid empty list, and stops one byte short
        // of the whole file, which is valid too.
        for (qsizetype size = 1; size < file.bytes.size(); ++size) {
            const ListError error = DecodeList(file.bytes.first(size), buffer);
            ASSERT_EQ(error, ListError::UnexpectedEnd) << size << " bytes: " << Describe(error);
            ASSERT_EQ(buffer.itemCount(), 0) << size << " bytes";
            ASSERT_TRUE(buffer[0].IsEmpty() && buffer[1].IsEmpty()) << size << " bytes";
        }
        // The field boundaries are among the sizes above; make sure there were plenty of them.
        EXPECT_GT(file.ends.size(), 40u);
    }
}

struct DamagedCase {
    const char* name;
    QByteArray bytes;
    ListError error;
};

ListFileBytes OnePosition(int32_t receipts, int32_t dispatches) {
    ListFileBytes file;
    file.Int(1).Text("A").Figures(0, receipts, dispatches);
    return file;
}

// Each entry is meant to break one rule and be otherwise long enough to reach the check for it.
// NameLengthPastTheEnd, for example, has 148 bytes after the count, more than the 141 of the
// smallest position, so the refusal comes from the name length of 200 and not from the overall
// size.
std::vector<DamagedCase> DamagedFiles() {
    const QByteArray valid = SmallValidFile().bytes;
    // Padding that keeps a file from being refused merely for being short. After a bare count it
    // also proves the order of checks: read as a name length, the zeros would give
    // TextLengthOutOfRange, so 1500 positions in 4000 bytes must be refused before the first name
    // is read.
    const QByteArray zeros(4000, '\0');
    auto withCount = [&](int32_t count) { return ListFileBytes().Int(count).bytes + zeros; };
    // Appends one line whose two stored lengths can be falsified separately. The true length of
    // both texts is 2, a letter and its zero byte, so a case passes 2 for the one it leaves
    // intact.
    auto line = [](ListFileBytes file, int32_t numberLength, int32_t noteLength) {
        return file.Field(numberLength, "N", true).Int(1).Field(noteLength, "n", true).bytes;
    };
    return {
        {"ShortCount", QByteArray(3, '\0'), ListError::UnexpectedEnd},
        {"NegativeCount", withCount(-1), ListError::CountOutOfRange},
        {"CountAboveCapacity", withCount(1501), ListError::CountOutOfRange},
        {"HugeCount", withCount(INT_MAX), ListError::CountOutOfRange},
        {"LowestCount", withCount(INT_MIN), ListError::CountOutOfRange},
        {"FullCountWithTooFewBytes", withCount(1500), ListError::UnexpectedEnd},
        {"NegativeReceiptCount", OnePosition(-1, 0).bytes, ListError::LineCountOutOfRange},
        {"ReceiptCountAboveCapacity", OnePosition(31, 0).bytes + zeros, ListError::LineCountOutOfRange},
        {"NegativeDispatchCount", OnePosition(0, -1).bytes, ListError::LineCountOutOfRange},
        {"DispatchCountAboveCapacity", OnePosition(0, 31).bytes + zeros, ListError::LineCountOutOfRange},
        {"NameLengthZero", ListFileBytes().Int(1).Field(0, "", false).Figures(0, 0, 0).bytes + zeros,
         ListError::TextLengthOutOfRange},
        {"NameLengthNegative", ListFileBytes().Int(1).Field(-1, "", false).bytes + zeros,
         ListError::TextLengthOutOfRange},
        {"NameLength257", ListFileBytes().Int(1).Field(257, Repeat('a', 256), true).Figures(0, 0, 0).bytes,
         ListError::TextLengthOutOfRange},
        {"NameLengthHuge", ListFileBytes().Int(1).Field(INT_MAX, "", false).bytes + zeros,
         ListError::TextLengthOutOfRange},
        {"NameLengthPastTheEnd", ListFileBytes().Int(1).Field(200, "abc", true).bytes + QByteArray(140, '\0'),
         ListError::UnexpectedEnd},
        {"NumberLengthZero", line(OnePosition(1, 0), 0, 2), ListError::TextLengthOutOfRange},
        {"NumberLength257", line(OnePosition(0, 1), 257, 2) + zeros, ListError::TextLengthOutOfRange},
        {"NoteLengthZero", line(OnePosition(1, 0), 2, 0), ListError::TextLengthOutOfRange},
        {"NoteLength257", line(OnePosition(0, 1), 2, 257) + zeros, ListError::TextLengthOutOfRange},
        {"NameWithoutZeroByte", ListFileBytes().Int(1).Field(2, "AB", false).Figures(0, 0, 0).bytes,
         ListError::MissingZeroByte},
        {"NumberWithoutZeroByte", OnePosition(1, 0).Field(1, "N", false).Int(1).Text("n").bytes,
         ListError::MissingZeroByte},
        {"NoteWithoutZeroByte", OnePosition(0, 1).Text("N").Int(1).Field(3, "abc", false).bytes,
         ListError::MissingZeroByte},
        {"ByteAfterEmptyList", QByteArray(5, '\0'), ListError::TrailingBytes},
        {"ByteAfterLastPosition", valid + QByteArray(1, '\0'), ListError::TrailingBytes},
        {"PositionBeyondTheCount", valid + ListFileBytes().Text("").Figures(0, 0, 0).bytes, ListError::TrailingBytes},
    };
}

class DecodeRefuses : public testing::TestWithParam<DamagedCase> {};

TEST_P(DecodeRefuses, TheDamagedFileWhole) {
    const DecodedList decoded = DecodeList(GetParam().bytes);
    EXPECT_EQ(decoded.table, nullptr);
    EXPECT_EQ(decoded.error, GetParam().error) << Describe(decoded.error);
}

// The open command reads a file straight into the list in memory: a refused file must leave that list
// exactly as it was, down to the records and lines beyond its counts, whether it was empty or not.
TEST_P(DecodeRefuses, LeavingTheListItWasReadIntoAsItWas) {
    // Static, so one table serves all the cases. Each case expects to find it empty and has to
    // leave it that way.
    static GoodsTable table;
    static const GoodsTable empty;
    EXPECT_EQ(DecodeList(GetParam().bytes, table), GetParam().error);
    ExpectSameList(empty, table);

    static const DecodedList expected = DecodeList(SmallValidFile().bytes);
    ASSERT_NE(expected.table, nullptr);
    // Repeats the refusal over a loaded list, because an empty table can't show whether the
    // decoder cleared or partly overwrote what was there.
    ASSERT_EQ(DecodeList(SmallValidFile().bytes, table), ListError::None);
    EXPECT_EQ(DecodeList(GetParam().bytes, table), GetParam().error);
    ExpectSameList(*expected.table, table);
    // Reached even when the comparison above fails, since its ASSERT leaves only the helper; one
    // failing case thus doesn't spoil the next.
    table.Clear();
}

// Each damaged file goes through both tests of the suite, so a new entry in DamagedFiles() covers
// the returning and the filling form of DecodeList at once.
INSTANTIATE_TEST_SUITE_P(ListCodec, DecodeRefuses, testing::ValuesIn(DamagedFiles()), CaseName());

} // namespace
