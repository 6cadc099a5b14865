/*
 * Checks that ListChanges records each operation on a GoodsTable as a change that can be undone
 * and redone exactly. States are compared in two ways: as encoded bytes, which is what a file
 * would hold, and record by record up to kMaxItems, which also catches leftovers past the end of
 * the list. One parameterized test takes the kinds of change through do, undo and redo. The others
 * cover operations that must record nothing, a long random run against a model, the size limit of
 * the history, and a new month on a long list.
 */
#include "changes/ListChanges.h"
#include "changes/ChangeKinds.h"
#include "listfile/ListCodec.h"

#include "support/ListBuilder.h"
#include "support/TestCases.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <random>
#include <vector>

namespace {

// The error check does not stop the test, so a failed encoding is reported here and whatever bytes
// came back still go to the caller's comparison.
QByteArray Bytes(const GoodsTable& table) {
    const EncodedList encoded = EncodeList(table);
    EXPECT_EQ(encoded.error, ListError::None);
    return encoded.bytes;
}

// Every record, those beyond the list included: an undo must leave nothing behind in them either.
bool SameRecords(const GoodsTable& a, const GoodsTable& b) {
    if (a.itemCount() != b.itemCount()) {
        return false;
    }
    for (int i = 0; i < kMaxItems; ++i) {
        if (!(a[i] == b[i])) {
            return false;
        }
    }
    return true;
}

// Copies only the records within the list and leaves the rest as Clear() made them. A record left
// behind past the end of the source therefore shows up as a difference when SameRecords compares
// it with its copy.
void CopyTable(const GoodsTable& from, GoodsTable& to) {
    to.Clear();
    for (int i = 0; i < from.itemCount(); ++i) {
        to[i] = from[i];
    }
    to.SetItemCount(from.itemCount());
}

// Three positions with sales, openings and lines of both kinds; invoice "П-1" stands in two of them.
void Fixture(GoodsTable& table) {
    // Each receipt, dispatch and sale belongs to the position named before it. Day 7 has sales in
    // positions 0 and 1, so clearing it touches two records, and the names stand in reverse
    // alphabetical order, so a sort has work to do.
    ListBuilder(table)
        .Position("Хлеб", 10)
        .Receipt("П-1", 5, "утро")
        .Receipt("П-2", 7)
        .Dispatch("О-1", 2)
        .Sale(7, 3)
        .Position("Соль", 4)
        .Receipt("П-1", 9, "вечер")
        .Sale(7, 1)
        .Sale(31, 2)
        .Position("Анис", -3)
        .Dispatch("О-2", 1, "брак");
}

// One operation and the label its recorded change must carry. The operation must record exactly
// one change, because the test expects a single Do step and an empty history after one undo.
struct ChangeCase {
    const char* name;
    ChangeLabel::What what;
    std::function<void(ListChanges&)> make;
};

class EveryChangeKind : public testing::TestWithParam<ChangeCase> {
protected:
    void SetUp() override {
        // The sort cases pass the relative name "Spisok.xls", which now resolves inside this
        // test's own temporary folder.
        QDir::setCurrent(folder.path());
        Fixture(table);
    }
    QTemporaryDir folder;
    GoodsTable table;
};

// Applied, undone and redone, each change gives back the list's exact bytes and every record as it was.
TEST_P(EveryChangeKind, UndoAndRedoGiveBackTheExactList) {
    GoodsTable original;
    CopyTable(table, original);
    const QByteArray before = Bytes(table);
    ListChanges changes(table);
    std::vector<ListChanges::Step> told;
    // Set before the operation runs, so that its Do step is noted as well.
    changes.onChange = [&](const ChangePtr&, ListChanges::Step step) { told.push_back(step); };

    GetParam().make(changes);
    ASSERT_NE(changes.NextUndo(), nullptr);
    EXPECT_EQ(changes.NextUndo()->label.what, GetParam().what);
    const QByteArray after = Bytes(table);
    // Guards the rest of the test: if the operation had left the list alone, the comparisons after
    // undo and redo would pass without proving anything.
    ASSERT_NE(after, before);
    GoodsTable changed;
    CopyTable(table, changed);

    ASSERT_NE(changes.Undo(), nullptr);
    EXPECT_EQ(Bytes(table), before);
    EXPECT_TRUE(SameRecords(table, original));
    EXPECT_EQ(changes.NextUndo(), nullptr);

    ASSERT_NE(changes.Redo(), nullptr);
    EXPECT_EQ(Bytes(table), after);
    EXPECT_TRUE(SameRecords(table, changed));

    // The change object alone takes a copy of the list from before to after and back, as the recovery writer's
    // copy is kept.
    GoodsTable copy;
    // The copy starts from the state before the change, since a change can only be redone on the
    // list it was made for. Calling the change directly goes round the history, so these two calls
    // add no steps to `told`.
    CopyTable(original, copy);
    changes.NextUndo()->Redo(copy);
    EXPECT_TRUE(SameRecords(copy, changed));
    changes.NextUndo()->Undo(copy);
    EXPECT_TRUE(SameRecords(copy, original));

    EXPECT_EQ(told, (std::vector{ListChanges::Step::Do, ListChanges::Step::Undo, ListChanges::Step::Redo}));
}

// Sales are indexed from zero, so sales[3] is day 4. The dispatch count is kept apart from the
// array and has to be set along with the line.
std::vector<zemb> TwoRows() {
    std::vector<zemb> rows(2);
    rows[0].name = "A";
    rows[0].sales[3] = 4;
    rows[1].name = "B";
    rows[1].dispatches[0] = {"D", 2, "n"};
    rows[1].dispatchCount = 1;
    return rows;
}

// All three values differ from those of every line in Fixture, so an edit with it is sure to
// change the list.
const nakladnye kEdited{"П-9", 11, "новая"};

// Positions run from 0 to 2 here. Deleting the first makes the others move up while deleting the
// last moves none, and lines are removed both from a pair and as the only one of their kind. The
// last argument of EditLine decides between editing one line and renaming the whole invoice, which
// carry different labels.
INSTANTIATE_TEST_SUITE_P(
    ListChanges, EveryChangeKind,
    testing::Values(
        ChangeCase{"NewPosition", ChangeLabel::What::NewPosition,
                   [](ListChanges& c) { static_cast<void>(c.AddPosition("\xCC", true, "", 3, "")); }},
        ChangeCase{"AppendPositions", ChangeLabel::What::AddPositions,
                   [](ListChanges& c) { static_cast<void>(c.AppendPositions(TwoRows())); }},
        ChangeCase{"EditPosition", ChangeLabel::What::EditPosition,
                   [](ListChanges& c) { static_cast<void>(c.UpdatePosition(1, "\xD1\xEE\xEB\xFC!", 40)); }},
        ChangeCase{"DeleteFirstPosition", ChangeLabel::What::DeletePosition,
                   [](ListChanges& c) { static_cast<void>(c.DeletePosition(0)); }},
        ChangeCase{"DeleteLastPosition", ChangeLabel::What::DeletePosition,
                   [](ListChanges& c) { static_cast<void>(c.DeletePosition(2)); }},
        ChangeCase{"Sort", ChangeLabel::What::Sort,
                   [](ListChanges& c) { static_cast<void>(c.SortPositions("Spisok.xls")); }},
        ChangeCase{"Sale", ChangeLabel::What::Sale, [](ListChanges& c) { static_cast<void>(c.StoreSale(1, 7, -5)); }},
        ChangeCase{"ClearDay", ChangeLabel::What::ClearDay, [](ListChanges& c) { static_cast<void>(c.ClearDay(7)); }},
        ChangeCase{"ZeroOpenings", ChangeLabel::What::ZeroOpenings,
                   [](ListChanges& c) { static_cast<void>(c.ZeroOpenings()); }},
        ChangeCase{"NewMonth", ChangeLabel::What::NewMonth,
                   [](ListChanges& c) { static_cast<void>(c.StartNewMonth()); }},
        ChangeCase{"AddReceipt", ChangeLabel::What::AddLine,
                   [](ListChanges& c) {
                       // Position 2 has no receipts yet, so this line is its first; its number and
                       // note are empty on purpose.
                       static_cast<void>(c.AppendLine(2, LineKind::Receipt, {"", 6, ""}));
                   }},
        ChangeCase{"AddDispatch", ChangeLabel::What::AddLine,
                   [](ListChanges& c) {
                       static_cast<void>(c.AppendLine(0, LineKind::Dispatch, {"X", 1, "y"}));
                   }},
        ChangeCase{"DeleteFirstLine", ChangeLabel::What::DeleteLine,
                   [](ListChanges& c) { static_cast<void>(c.RemoveLine(0, LineKind::Receipt, 0)); }},
        ChangeCase{"DeleteOnlyLine", ChangeLabel::What::DeleteLine,
                   [](ListChanges& c) { static_cast<void>(c.RemoveLine(2, LineKind::Dispatch, 0)); }},
        ChangeCase{"EditLine", ChangeLabel::What::EditLine,
                   [](ListChanges& c) { static_cast<void>(c.EditLine(0, LineKind::Receipt, 0, kEdited, false)); }},
        ChangeCase{"RenameInvoice", ChangeLabel::What::RenameInvoice,
                   [](ListChanges& c) { static_cast<void>(c.EditLine(1, LineKind::Receipt, 0, kEdited, true)); }},
        // The number stays, so every line of the invoice is renamed to itself and takes the new note.
        ChangeCase{"RenameKeepingTheNumber", ChangeLabel::What::RenameInvoice,
                   [](ListChanges& c) {
                       // Receipts of this invoice stand in positions 0 and 1 with different notes,
                       // "утро" and "вечер", so the undo must remember each line's own note.
                       const nakladnye line = c.table[0].receipts[0];
                       static_cast<void>(c.EditLine(0, LineKind::Receipt, 0, {line.number, 1, "\xEE"}, true));
                   }}),
    CaseName());

// A refusal and an operation that leaves the list as it was record nothing.
TEST(ListChanges, RefusalsAndChangesOfNothingAreNotRecorded) {
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    GoodsTable table;
    ListChanges changes(table);
    EXPECT_EQ(changes.StoreSale(0, 1, 5), SalesStatus::NoPositions);
    EXPECT_EQ(changes.StartNewMonth(), SalesStatus::NoPositions);
    EXPECT_EQ(changes.AddPosition("", false, "", 0, "").status, AddStatus::EmptyName);
    // The list is filled directly, not through `changes`, so the history is still empty after
    // this.
    Fixture(table);
    // The list has positions 0 to 2, so 3 is the first index past its end; position 2 in the next
    // check has a dispatch but no receipt.
    EXPECT_EQ(changes.DeletePosition(3), PositionStatus::NoPosition);
    EXPECT_EQ(changes.RemoveLine(2, LineKind::Receipt, 0), LineStatus::NoLine);
    // These three succeed yet change nothing: position 0 already has 3 sold on day 7, no position
    // has sales on day 12, and the name and the value 10 are written back as they are.
    EXPECT_EQ(changes.StoreSale(0, 7, 3), SalesStatus::Done);
    EXPECT_EQ(changes.ClearDay(12), SalesStatus::Done);
    EXPECT_EQ(changes.UpdatePosition(0, table[0].name.str(), 10), PositionStatus::Done);
    // The first sort reorders the list and is recorded; the second finds it in order. One undo
    // must then empty the history, which also proves that none of the calls above left an entry.
    static_cast<void>(changes.SortPositions("Spisok.xls"));
    EXPECT_EQ(changes.SortPositions("Spisok.xls"), ListError::None);
    changes.Undo();
    EXPECT_EQ(changes.NextUndo(), nullptr);
    // Three positions plus kMaxItems - 2 rows make kMaxItems + 1, one too many. The batch is
    // refused whole, so the count stays at 3.
    std::vector<zemb> tooMany(static_cast<size_t>(kMaxItems - 2));
    EXPECT_EQ(changes.AppendPositions(tooMany), AddStatus::TableFull);
    EXPECT_EQ(table.itemCount(), 3);
}

// Random changes, undos and redos of a small list, each followed by a comparison with a model that keeps the
// list's bytes after every step: an undo must give back the bytes before the change, a redo those after.
TEST(ListChanges, ThousandRandomStepsMatchTheModel) {
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    GoodsTable table;
    ListBuilder(table).Position("Первый", 1).Receipt("П-1", 2).Position("Второй").Dispatch("О-1", 1);
    ListChanges changes(table);
    // The model's `undo` ends with the current state and starts with the first one, so it is
    // always one longer than the history's undo count. `redo` holds the undone states, the next to
    // redo at its back.
    std::vector<QByteArray> undo{Bytes(table)};
    std::vector<QByteArray> redo;
    // The seed is fixed so that a failing step comes up again when the same build is rerun.
    std::mt19937 random(22);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // With only three numbers, invoices soon repeat across lines and positions, which gives
    // renames several lines to change.
    const std::string numbers[] = {"A", "B", "C"};
    for (int step = 0; step < 1000; ++step) {
        // Of 16 values, 0 to 2 undo, 3 and 4 redo, and 5 to 15 try an operation; 14 and 15 both
        // fall to the default, EditLine.
        const int what = pick(16);
        if (what < 3) {
            const bool undone = changes.Undo() != nullptr;
            ASSERT_EQ(undone, undo.size() > 1) << step;
            if (undone) {
                redo.push_back(undo.back());
                undo.pop_back();
            }
        } else if (what < 5) {
            const bool redone = changes.Redo() != nullptr;
            ASSERT_EQ(redone, !redo.empty()) << step;
            if (redone) {
                undo.push_back(redo.back());
                redo.pop_back();
            }
        } else {
            const int n = table.itemCount();
            const int k = n == 0 ? 0 : pick(n);
            const LineKind kind = pick(2) == 0 ? LineKind::Receipt : LineKind::Dispatch;
            const int lines = n == 0 ? 0 : LinesOf(table[k], kind).count;
            const std::string& number = numbers[pick(3)];
            switch (what) {
            case 5:
                static_cast<void>(changes.AddPosition(std::string(1, static_cast<char>('a' + pick(26))), pick(2) == 0,
                                                      number, pick(9), ""));
                break;
            case 6:
                static_cast<void>(changes.DeletePosition(k));
                break;
            case 7:
                static_cast<void>(
                    changes.UpdatePosition(k, std::string(1, static_cast<char>('a' + pick(26))), pick(5)));
                break;
            case 8:
                static_cast<void>(changes.SortPositions("Spisok.xls"));
                break;
            case 9:
                static_cast<void>(changes.StoreSale(k, 1 + pick(31), pick(5)));
                break;
            case 10:
                static_cast<void>(changes.ClearDay(1 + pick(31)));
                break;
            case 11:
                static_cast<void>(pick(3) == 0 ? changes.ZeroOpenings() : changes.StartNewMonth());
                break;
            case 12:
                static_cast<void>(changes.AppendLine(k, kind, {number, pick(9), pick(2) == 0 ? "" : "n"}));
                break;
            case 13:
                static_cast<void>(changes.RemoveLine(k, kind, lines == 0 ? 0 : pick(lines)));
                break;
            default:
                static_cast<void>(
                    changes.EditLine(k, kind, lines == 0 ? 0 : pick(lines), {number, pick(9), number}, pick(2) == 0));
                break;
            }
            const QByteArray now = Bytes(table);
            // An operation that changed nothing records nothing.
            if (now != undo.back()) {
                // A real change makes the undone states unreachable, so the model drops them.
                // After a call that changed nothing they stay, and a history that lost them would
                // fail at the next redo.
                undo.push_back(now);
                redo.clear();
            }
        }
        ASSERT_EQ(Bytes(table), undo.back()) << "step " << step;
        ASSERT_EQ(changes.history().UndoCount(), undo.size() - 1) << step;
    }
    // Back to the start, every record empty beyond the list.
    while (changes.Undo()) {
    }
    // The loop undid only the real history; the model's first entry was never removed and still
    // holds the starting bytes.
    EXPECT_EQ(Bytes(table), undo.front());
    for (int i = table.itemCount(); i < kMaxItems; ++i) {
        ASSERT_TRUE(table[i].IsEmpty()) << i;
    }
}

// Past its limit the history lets the oldest changes go, yet keeps the newest however large.
TEST(History, PastTheLimitTheOldestGoAndTheNewestStays) {
    GoodsTable table;
    ListBuilder(table).Position("Хлеб");
    // The limit is counted in bytes, so one sale change is measured and the history is given room
    // for exactly ten.
    const size_t sale = SaleChange({}, 0, 1, 0, 1).Bytes();
    ListChanges changes(table, 10 * sale);
    for (int i = 1; i <= 15; ++i) {
        static_cast<void>(changes.StoreSale(0, 1, i));
    }
    EXPECT_EQ(changes.history().UndoCount(), 10u);
    EXPECT_EQ(changes.history().Bytes(), 10 * sale);
    while (changes.Undo()) {
    }
    // Day 1 went from 0 through 1, 2 and on to 15. Only the last ten changes are kept, the oldest
    // being 5 to 6, so undoing them all stops at 5.
    EXPECT_EQ(table[0].sales[0], 5);
    // Redoes all ten, back to 15, so that the new month starts from a full history.
    for (int i = 0; i < 10; ++i) {
        changes.Redo();
    }
    // A new month of the list holds a whole record, past the limit alone: it stays as the one change.
    static_cast<void>(changes.StartNewMonth());
    EXPECT_EQ(changes.history().UndoCount(), 1u);
    EXPECT_GT(changes.history().Bytes(), 10 * sale);
    ASSERT_NE(changes.Undo(), nullptr);
    // The sales of day 1 are back at 15, so the oversized change was kept whole and can still be
    // undone.
    EXPECT_EQ(table[0].sales[0], 15);
}

} // namespace

namespace {

// A list long enough that, once it has a history, a new month is built in storage made ready beforehand.
TEST(ListChanges, ANewMonthInStorageMadeReadyGivesTheSameList) {
    GoodsTable table;
    GoodsTable plain;
    // Both lists are built alike: `table` is then changed through ListChanges and `plain` by the
    // free functions, which makes `plain` the expected result. Days stay within 1 to 31, as i = 30
    // gives day 31 and i = 31 day 1 again.
    for (GoodsTable* list : {&table, &plain}) {
        ListBuilder builder(*list);
        for (int i = 0; i < 300; ++i) {
            builder.Position("Товар", i).Receipt("П-1", i % 7).Sale(1 + i % 31, 2);
        }
    }
    ListChanges changes(table);
    // This sale gives the history its first entry before the new month is started; the same sale
    // goes into `plain` to keep the two lists equal.
    ASSERT_EQ(changes.StoreSale(5, 3, 9), SalesStatus::Done);
    ASSERT_EQ(StoreSale(plain, 5, 3, 9), SalesStatus::Done);
    const QByteArray before = Bytes(table);
    ASSERT_EQ(changes.StartNewMonth(), SalesStatus::Done);
    ASSERT_EQ(StartNewMonth(plain), SalesStatus::Done);
    EXPECT_EQ(Bytes(table), Bytes(plain));
    EXPECT_TRUE(SameRecords(table, plain));
    ASSERT_NE(changes.Undo(), nullptr);
    EXPECT_EQ(Bytes(table), before);
    // The next new month finds storage made ready again.
    ASSERT_NE(changes.Redo(), nullptr);
    // Three more operations follow the redone new month, and three undos must take back exactly
    // these, leaving the list as `plain` is after its own new month. An operation that recorded
    // nothing, or more than one change, would make the undos stop at another state.
    ASSERT_EQ(changes.ZeroOpenings(), SalesStatus::Done);
    ASSERT_EQ(changes.StoreSale(0, 1, 1), SalesStatus::Done);
    ASSERT_EQ(changes.StartNewMonth(), SalesStatus::Done);
    changes.Undo();
    changes.Undo();
    changes.Undo();
    EXPECT_TRUE(SameRecords(table, plain));
}

} // namespace
