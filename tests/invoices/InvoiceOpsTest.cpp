/*
 * Calls the operations on invoice lines directly on table records, with no window: appending,
 * removing, editing one line or a whole invoice, and the report of an invoice with its total. A
 * position holds two separate sets of lines, receipts and dispatches, reached through LinesOf, and
 * the count of a set divides the lines in use from the rest. Give fills the records, and after an
 * operation the tests also check what should have stayed as it was: the other kind, other
 * positions and lines past the count.
 */
#include "invoices/InvoiceOps.h"
#include "goods/GoodsOps.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

struct Line {
    std::string number;
    int32_t quantity;
    std::string note;
};

// Gives position `i` exactly these lines of `kind`, and the list at least i + 1 positions.
void Give(GoodsTable& table, int i, LineKind kind, const std::vector<Line>& lines) {
    // LinesOf refers into the record, so writing through it, count included, changes the table
    // itself.
    auto of = LinesOf(table[i], kind);
    for (size_t j = 0; j < lines.size(); ++j) {
        // lines may have at most kMaxLines entries, since they go straight into the record's own
        // array.
        of.lines[j] = {lines[j].number, lines[j].quantity, lines[j].note};
    }
    of.count = static_cast<int32_t>(lines.size());
    table[i].name = "P" + std::to_string(i);
    // The count only grows here, so filling position 0 after position 1 does not cut the list.
    table.SetItemCount(std::max(table.itemCount(), i + 1));
}

std::vector<std::string> Numbers(zemb& item, LineKind kind) {
    auto of = LinesOf(item, kind);
    std::vector<std::string> numbers;
    for (int j = 0; j < of.count; ++j) {
        numbers.emplace_back(of.lines[j].number);
    }
    return numbers;
}

// Looks at the places from count up to kMaxLines; one equal to a default nakladnye counts as
// empty.
bool FreedLinesEmpty(zemb& item, LineKind kind) {
    auto of = LinesOf(item, kind);
    for (int j = of.count; j < kMaxLines; ++j) {
        if (of.lines[j] != nakladnye{}) {
            return false;
        }
    }
    return true;
}

const LineKind kKinds[] = {LineKind::Receipt, LineKind::Dispatch};

LineKind Other(LineKind kind) {
    return kind == LineKind::Receipt ? LineKind::Dispatch : LineKind::Receipt;
}

std::string KindName(const testing::TestParamInfo<LineKind>& info) {
    return info.param == LineKind::Receipt ? "Receipt" : "Dispatch";
}

class ByKind : public testing::TestWithParam<LineKind> {
protected:
    LineKind kind = GetParam();
    GoodsTable table;
};

INSTANTIATE_TEST_SUITE_P(Invoices, ByKind, testing::ValuesIn(kKinds), KindName);

TEST(LinesOf, GivesEachKindItsOwnArrayAndCount) {
    zemb item;
    item.receiptCount = 2;
    item.dispatchCount = 5;
    // Addresses are compared because callers change lines and count through the result; a copy
    // would hold equal values and still lose the change.
    EXPECT_EQ(&LinesOf(item, LineKind::Receipt).lines, &item.receipts);
    EXPECT_EQ(&LinesOf(item, LineKind::Receipt).count, &item.receiptCount);
    EXPECT_EQ(&LinesOf(item, LineKind::Dispatch).lines, &item.dispatches);
    EXPECT_EQ(&LinesOf(item, LineKind::Dispatch).count, &item.dispatchCount);
}

struct AppendCase {
    const char* name;
    Line typed;
    Line stored;
};

class AppendTexts : public testing::TestWithParam<AppendCase> {};

// "Без номера" and "Нет" in Windows-1251 are kNoNumber and kNoNote.
TEST_P(AppendTexts, ReplacesOnlyTheEmptyText) {
    const AppendCase& c = GetParam();
    for (LineKind kind : kKinds) {
        zemb item;
        nakladnye stored;
        // stored gives back the line as it went into the record, with the replacement texts.
        ASSERT_EQ(AppendLine(item, kind, {c.typed.number, c.typed.quantity, c.typed.note}, &stored), LineStatus::Done);
        const nakladnye expected{c.stored.number, c.stored.quantity, c.stored.note};
        EXPECT_EQ(LinesOf(item, kind).count, 1);
        EXPECT_EQ(LinesOf(item, kind).lines[0], expected);
        EXPECT_EQ(stored, expected);
        EXPECT_EQ(LinesOf(item, Other(kind)).count, 0);
    }
}

// Only an empty text is replaced; a single blank is a text like any other and stays. Quantities
// pass through unchanged, 0 and INT_MIN among them.
INSTANTIATE_TEST_SUITE_P(
    Invoices, AppendTexts,
    testing::Values(
        AppendCase{"empty_number_and_note", {"", 10, ""}, {kNoNumber, 10, kNoNote}},
        AppendCase{"typed_texts_kept", {"15", 3, "\xF1\xF0\xEE\xF7\xED\xEE"}, {"15", 3, "\xF1\xF0\xEE\xF7\xED\xEE"}},
        AppendCase{"blanks_are_not_empty", {" ", 0, "  "}, {" ", 0, "  "}},
        AppendCase{"negative_and_extreme_quantities", {"1", INT_MIN, "x"}, {"1", INT_MIN, "x"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ByKind, AppendGoesAfterTheLinesInUseUpToThirty) {
    zemb& item = table[0];
    for (int j = 0; j < kMaxLines; ++j) {
        ASSERT_EQ(AppendLine(item, kind, {std::to_string(j), j, "n"}), LineStatus::Done) << j;
    }
    EXPECT_EQ(LinesOf(item, kind).count, kMaxLines);
    EXPECT_EQ(LinesOf(item, kind).lines[29], (nakladnye{"29", 29, "n"}));

    // The 31st line is refused and nothing changes, while the other kind still takes lines.
    const zemb before = item;
    // Filled with a marker first: a refused append must not write to the caller's line either.
    nakladnye stored{"untouched", 1, ""};
    EXPECT_EQ(AppendLine(item, kind, {"30", 30, "n"}, &stored), LineStatus::Full);
    EXPECT_EQ(item, before);
    EXPECT_EQ(stored, (nakladnye{"untouched", 1, ""}));
    EXPECT_EQ(AppendLine(item, Other(kind), {"x", 1, "y"}), LineStatus::Done);
    EXPECT_EQ(LinesOf(item, Other(kind)).count, 1);
}

struct RemoveCase {
    const char* name;
    int count;
    int k;
    std::vector<std::string> left;
};

class Remove : public testing::TestWithParam<RemoveCase> {};

TEST_P(Remove, ClosesTheGapAndEmptiesTheFreedLine) {
    const RemoveCase& c = GetParam();
    for (LineKind kind : kKinds) {
        GoodsTable table;
        std::vector<Line> lines;
        for (int j = 0; j < c.count; ++j) {
            // Quantity and note can both be worked out from the letter. Thirty lines run from 'a'
            // (97) to 126, past 'z' but still within plain ASCII.
            lines.push_back({std::string(1, static_cast<char>('a' + j)), j + 1, "n" + std::to_string(j)});
        }
        Give(table, 0, kind, lines);
        Give(table, 0, Other(kind), {{"a", 7, "other"}});
        // The same number on another position, which the removal must not reach.
        Give(table, 1, kind, {{"a", 9, "elsewhere"}});
        const zemb otherPosition = table[1];

        ASSERT_EQ(RemoveLine(table[0], kind, c.k), LineStatus::Done);
        EXPECT_EQ(Numbers(table[0], kind), c.left);
        // Each line moves whole: its quantity and note come with its number.
        auto of = LinesOf(table[0], kind);
        for (int j = 0; j < of.count; ++j) {
            // The letter tells the line's old index. After a_middle_line place 1 holds c, so was
            // is 2 and the line must have quantity 3 and note n2.
            const int was = of.lines[j].number[0] - 'a';
            EXPECT_EQ(of.lines[j].quantity, was + 1);
            EXPECT_EQ(of.lines[j].note, "n" + std::to_string(was));
        }
        EXPECT_TRUE(FreedLinesEmpty(table[0], kind));
        EXPECT_EQ(Numbers(table[0], Other(kind)), std::vector<std::string>{"a"});
        EXPECT_EQ(table[1], otherPosition);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Invoices, Remove,
    testing::Values(RemoveCase{"the_only_line", 1, 0, {}}, RemoveCase{"a_middle_line", 3, 1, {"a", "c"}},
                    RemoveCase{"the_last_line", 3, 2, {"a", "b"}}, RemoveCase{"the_first_line", 3, 0, {"b", "c"}},
                    RemoveCase{"one_of_thirty", 30, 17,
                               [] {
                                   // The letters of all thirty lines without index 17, 'r', in
                                   // their old order.
                                   std::vector<std::string> left;
                                   for (int j = 0; j < 30; ++j) {
                                       if (j != 17) {
                                           left.push_back(std::string(1, static_cast<char>('a' + j)));
                                       }
                                   }
                                   return left;
                               }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ByKind, AnIndexOutsideTheLinesInUseIsRefused) {
    Give(table, 0, kind, {{"a", 1, ""}, {"b", 2, ""}});
    Give(table, 1, kind, {});
    // With two lines in use, 2 is the first index past them although the array has room there;
    // INT_MIN and INT_MAX would upset arithmetic done on k before the range check.
    for (int k : {-1, 2, kMaxLines, INT_MIN, INT_MAX}) {
        const zemb before = table[0];
        EXPECT_EQ(RemoveLine(table[0], kind, k), LineStatus::NoLine) << k;
        // The change is asked for throughout the list, so the refusal must come before any
        // renaming.
        EXPECT_EQ(EditLine(table, 0, kind, k, {"z", 9, "z"}, true), LineStatus::NoLine) << k;
        EXPECT_EQ(table[0], before);
    }
    // A position without lines of the kind has no line 0.
    EXPECT_EQ(RemoveLine(table[1], kind, 0), LineStatus::NoLine);
    EXPECT_EQ(EditLine(table, 1, kind, 0, {"z", 9, "z"}, false), LineStatus::NoLine);
    EXPECT_EQ(EditLine(table, 0, Other(kind), 0, {"z", 9, "z"}, false), LineStatus::NoLine);
    // Nor is a position outside the list one to edit.
    EXPECT_EQ(EditLine(table, 2, kind, 0, {"z", 9, "z"}, false), LineStatus::NoLine);
    EXPECT_EQ(EditLine(table, -1, kind, 0, {"z", 9, "z"}, false), LineStatus::NoLine);
}

TEST_P(ByKind, EditWithoutTheWholeListChangesOnlyThatLine) {
    Give(table, 0, kind, {{"A-1", 1, "old"}, {"A-1", 2, "old"}});
    Give(table, 1, kind, {{"A-1", 3, "old"}});
    const zemb second = table[1];

    // All three lines share the number A-1, so this shows that the number is not used to spread
    // the change when the last argument is false.
    ASSERT_EQ(EditLine(table, 0, kind, 1, {"A-2", -5, "new"}, false), LineStatus::Done);
    EXPECT_EQ(LinesOf(table[0], kind).lines[0], (nakladnye{"A-1", 1, "old"}));
    EXPECT_EQ(LinesOf(table[0], kind).lines[1], (nakladnye{"A-2", -5, "new"}));
    EXPECT_EQ(table[1], second);

    // Texts are stored as they stand: no replacement for an empty number or note.
    ASSERT_EQ(EditLine(table, 0, kind, 0, {"", 0, ""}, false), LineStatus::Done);
    EXPECT_EQ(LinesOf(table[0], kind).lines[0], nakladnye{});
    // A line emptied by an edit still counts as a line in use, although its contents equal a
    // default one.
    EXPECT_EQ(LinesOf(table[0], kind).count, 2);
}

TEST_P(ByKind, RenameThroughoutTheListMatchesBytesOfOneKindOnly) {
    // Position 0, line 1 is the one edited.
    Give(table, 0, kind, {{"A-1", 1, "n1"}, {"A-1", 2, "n2"}, {"a-1", 3, "n3"}});
    Give(table, 1, kind, {{"A-1 ", 4, "n4"}, {"B-7", 5, "n5"}, {"A-1", 6, "n6"}});
    Give(table, 2, Other(kind), {{"A-1", 7, "n7"}});
    Give(table, 2, kind, {{"A-1", -8, ""}});
    // Lines beyond a count and positions beyond the list are not part of any invoice.
    LinesOf(table[1], kind).lines[3] = {"A-1", 9, "stale"};
    // Three positions are in the list, so position 3 lies outside it, whatever its arrays hold.
    table[3].receipts[0] = {"A-1", 10, "stale"};
    table[3].dispatches[0] = {"A-1", 10, "stale"};
    const zemb outside = table[3];
    const nakladnye stale = LinesOf(table[1], kind).lines[3];
    const auto otherKind = LinesOf(table[2], Other(kind)).lines;

    // A-1, the number the line has before the edit, is the one looked for. 'a-1' and 'A-1 ' with a
    // blank are different bytes and stay. Matching lines take the new number and note, while
    // quantity 20 goes to the edited line alone.
    ASSERT_EQ(EditLine(table, 0, kind, 1, {"A-2", 20, "new"}, true), LineStatus::Done);

    auto line = [&](int i, int j) { return LinesOf(table[i], kind).lines[j]; };
    EXPECT_EQ(line(0, 0), (nakladnye{"A-2", 1, "new"}));
    EXPECT_EQ(line(0, 1), (nakladnye{"A-2", 20, "new"}));
    EXPECT_EQ(line(0, 2), (nakladnye{"a-1", 3, "n3"}));
    EXPECT_EQ(line(1, 0), (nakladnye{"A-1 ", 4, "n4"}));
    EXPECT_EQ(line(1, 1), (nakladnye{"B-7", 5, "n5"}));
    EXPECT_EQ(line(1, 2), (nakladnye{"A-2", 6, "new"}));
    EXPECT_EQ(line(2, 0), (nakladnye{"A-2", -8, "new"}));
    EXPECT_EQ(LinesOf(table[1], kind).lines[3], stale);
    EXPECT_EQ(LinesOf(table[2], Other(kind)).lines, otherKind);
    EXPECT_EQ(table[3], outside);
}

TEST_P(ByKind, RenameToAnExistingNumberMergesTheInvoices) {
    Give(table, 0, kind, {{"15", 1, "a"}});
    Give(table, 1, kind, {{"16", 2, "b"}, {"15", 3, "c"}});
    // Number 16 is replaced by 15, which position 0 and the next line already use. From then on
    // the report cannot tell the three lines apart by number and lists them in table order: 1, 2,
    // 3.
    ASSERT_EQ(EditLine(table, 1, kind, 0, {"15", 2, "merged"}, true), LineStatus::Done);

    const std::vector<ReportRow> rows = InvoiceReport(table, kind, "15");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].quantity, 1);
    EXPECT_EQ(rows[1].quantity, 2);
    EXPECT_EQ(rows[2].quantity, 3);
    // Only the lines of the old number took the new note.
    EXPECT_EQ(LinesOf(table[0], kind).lines[0].note, "a");
    EXPECT_EQ(LinesOf(table[1], kind).lines[0].note, "merged");
    EXPECT_EQ(LinesOf(table[1], kind).lines[1].note, "c");
}

TEST_P(ByKind, KeepingTheNumberGivesTheWholeInvoiceTheNewNote) {
    Give(table, 0, kind, {{"15", 1, "a"}});
    Give(table, 1, kind, {{"15", 2, "b"}});
    // Old and new number are the same here, yet the note still has to reach position 1, whose
    // quantity stays 2.
    ASSERT_EQ(EditLine(table, 0, kind, 0, {"15", 4, "same"}, true), LineStatus::Done);
    EXPECT_EQ(LinesOf(table[0], kind).lines[0], (nakladnye{"15", 4, "same"}));
    EXPECT_EQ(LinesOf(table[1], kind).lines[0], (nakladnye{"15", 2, "same"}));
}

TEST_P(ByKind, ReportListsEveryLineOfTheInvoiceInListAndLineOrder) {
    Give(table, 0, kind, {{"15", 10, "x"}, {"7", 1, ""}});
    Give(table, 1, kind, {{"15", 0, ""}, {"15", 4, ""}});
    Give(table, 2, kind, {{"150", 5, ""}, {"15 ", 6, ""}});
    Give(table, 3, kind, {{"15", -2, ""}});
    Give(table, 4, Other(kind), {{"15", 99, ""}});
    // Position 4 has no lines of this kind in use, so this one lies beyond its count.
    LinesOf(table[4], kind).lines[0] = {"15", 98, ""};
    // Position 5 is past the end of a list of five.
    table[5].receipts[0] = {"15", 97, ""};
    table[5].dispatches[0] = {"15", 97, ""};

    const std::vector<ReportRow> rows = InvoiceReport(table, kind, "15");
    std::vector<std::pair<int, int32_t>> got;
    for (const ReportRow& row : rows) {
        got.emplace_back(row.position, row.quantity);
    }
    // A quantity of 0 is listed like any other. 150 and 15 with a blank do not match 15, so
    // position 2 is missing.
    EXPECT_EQ(got, (std::vector<std::pair<int, int32_t>>{{0, 10}, {1, 0}, {1, 4}, {3, -2}}));
    EXPECT_TRUE(InvoiceReport(table, kind, "16").empty());
}

TEST(InvoiceReport, TotalOfItsQuantitiesDoesNotWrap) {
    EXPECT_EQ(QuantityTotal(std::vector<ReportRow>{}), 0);
    // In 32 bits the two minimums would cancel to 0 and the sum would come out as 7; the right
    // total is -4294967289.
    const std::vector<ReportRow> rows = {{0, INT32_MIN}, {0, INT32_MIN}, {4, 7}};
    EXPECT_EQ(QuantityTotal(rows), 2LL * INT32_MIN + 7);
}

} // namespace
