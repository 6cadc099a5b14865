/*
 * Runs the edits of the goods list and turns what each one altered into a change object that can
 * be undone, redone and handed on. Most operations note the old values, alter the table and pass
 * the finished change to Record, which puts it in the history, readies fresh storage and then
 * calls onChange. AppendPositions and DeletePosition build the change first and apply it through
 * its own Redo. Undo and Redo move a change across the history and apply it to the same table. The
 * spare table belongs to the preparing thread until TakeSpare has joined it.
 */
#include "changes/ListChanges.h"

#include "changes/ChangeKinds.h"
#include "goods/SortPositions.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using What = ChangeLabel::What;

// The name is copied, since the view may point into table text that the operation is about to
// alter: DeletePosition passes the name of the record it removes.
ChangeLabel Label(What what, std::string_view name = {}, int day = 0) {
    ChangeLabel label;
    label.what = what;
    label.name = std::string(name);
    label.day = day;
    return label;
}

// Slots from the count upwards hold no position: with a count of 3, k may be 0, 1 or 2.
bool InUse(const GoodsTable& table, int k) {
    return k >= 0 && k < table.itemCount();
}

} // namespace

ListChanges::ListChanges(GoodsTable& table, size_t historyLimit) : table(table), history_(historyLimit) {}

namespace {

// Below this many positions a new month's pages cost too little to prepare.
constexpr int kPrepareSpareAt = 128;

} // namespace

// A spare already there is kept, even if the list has grown since it was made. With 127 positions
// nothing is prepared; with 128 the thread starts.
void ListChanges::PrepareSpare() {
    const int count = table.itemCount();
    if (spare_ || count < kPrepareSpareAt) {
        return;
    }
    spare_ = std::make_unique<GoodsTable>();
    GoodsTable* spare = spare_.get();
    try {
        // The thread gets a pointer to the spare and a copy of the count and never reads the live
        // table, so the list may change meanwhile. The spare must outlive the thread: TakeSpare
        // joins before handing it over, and preparing_, declared after spare_, is destroyed and so
        // joined first.
        preparing_ = std::jthread([spare, count] { spare->BringInHeads(count); });
    } catch (const std::system_error&) {
        // Without a thread the pages come when the new month writes them.
    }
}

// Waits for the thread, so that the storage has a single user when it changes hands. It leaves
// spare_ null, which lets the next PrepareSpare make another. The answer is null when no spare was
// prepared.
std::unique_ptr<GoodsTable> ListChanges::TakeSpare() {
    if (preparing_.joinable()) {
        preparing_.join();
    }
    return std::move(spare_);
}

// The table must hold the change already. onChange comes last, so whoever it tells finds the
// change in the history too.
void ListChanges::Record(ChangePtr change) {
    history_.Push(change);
    PrepareSpare();
    if (onChange) {
        onChange(change, Step::Do);
    }
}

AddResult ListChanges::AddPosition(const std::string& name, bool withReceipt, const std::string& number,
                                   int32_t quantity, const std::string& note) {
    // The count before the add is the index the new record gets. It is read back from there, so
    // the change keeps the record as the table stored it.
    const int at = table.itemCount();
    AddResult result = ::AddPosition(table, name, withReceipt, number, quantity, note);
    if (result.status == AddStatus::Added) {
        Record(std::make_shared<AddPositionsChange>(Label(What::NewPosition, name), at, std::vector<zemb>{table[at]}));
    }
    return result;
}

AddStatus ListChanges::AppendPositions(std::span<const zemb> records) {
    // Tested before copying, so that records that will not fit are never copied. With two slots
    // free, three records are refused.
    if (records.size() > static_cast<size_t>(kMaxItems - std::clamp(table.itemCount(), 0, kMaxItems))) {
        return AddStatus::TableFull;
    }
    return AppendPositions(std::vector<zemb>(records.begin(), records.end()));
}

AddStatus ListChanges::AppendPositions(std::vector<zemb>&& records) {
    const int at = std::clamp(table.itemCount(), 0, kMaxItems);
    if (records.size() > static_cast<size_t>(kMaxItems - at)) {
        return AddStatus::TableFull;
    }
    if (records.empty()) {
        return AddStatus::Added;
    }
    ChangeLabel label = Label(What::AddPositions);
    // The size is taken here because the next statement moves the records into the change.
    label.count = static_cast<int>(records.size());
    auto change = std::make_shared<AddPositionsChange>(std::move(label), at, std::move(records));
    change->Redo(table);
    Record(std::move(change));
    return AddStatus::Added;
}

PositionStatus ListChanges::DeletePosition(int k) {
    if (!InUse(table, k)) {
        return PositionStatus::NoPosition;
    }
    // Built before Redo, which takes the record and the old count out of the table; both are
    // needed to put the position back.
    auto change = std::make_shared<DeletePositionChange>(Label(What::DeletePosition, table[k].name), k,
                                                         table.itemCount(), table[k]);
    change->Redo(table);
    Record(std::move(change));
    return PositionStatus::Done;
}

PositionStatus ListChanges::UpdatePosition(int k, const std::string& name, int32_t monthStart) {
    if (!InUse(table, k)) {
        return PositionStatus::NoPosition;
    }
    const EditPositionChange::Fields before{table[k].name, table[k].monthStart};
    static_cast<void>(::UpdatePosition(table, k, name, monthStart)); // checked above
    const EditPositionChange::Fields after{table[k].name, table[k].monthStart};
    // Both sides were read from the table, not from the arguments, so the test and the change go
    // by what was really stored.
    if (before.name != after.name || before.monthStart != after.monthStart) {
        Record(std::make_shared<EditPositionChange>(Label(What::EditPosition, after.name), k, before, after));
    }
    return PositionStatus::Done;
}

ListError ListChanges::SortPositions(const QString& path) {
    std::vector<int> order;
    if (const ListError error = ::SortPositions(table, path, order); error != ListError::None) {
        return error;
    }
    // The table is sorted by now, so this only decides whether anything moved: an order of 0, 1, 2
    // is not recorded, 1, 0, 2 is.
    std::vector<int> same(order.size());
    std::iota(same.begin(), same.end(), 0);
    if (order != same) {
        Record(std::make_shared<SortChange>(Label(What::Sort), std::move(order)));
    }
    return ListError::None;
}

SalesStatus ListChanges::StoreSale(int index, int day, int32_t value) {
    if (table.itemCount() <= 0) {
        return SalesStatus::NoPositions;
    }
    // Read before the store overwrites it. Days count from 1 and the array from 0, so day 1 is
    // sales[0].
    const int32_t before = table[index].sales[day - 1];
    static_cast<void>(::StoreSale(table, index, day, value)); // checked above
    if (before != value) {
        Record(std::make_shared<SaleChange>(Label(What::Sale, table[index].name, day), index, day, before, value));
    }
    return SalesStatus::Done;
}

namespace {

// The figure a column change sets to 0 in each position: the day's sale, or the opening for day 0.
std::vector<int32_t> Column(const GoodsTable& table, int day) {
    std::vector<int32_t> column(static_cast<size_t>(std::clamp(table.itemCount(), 0, kMaxItems)));
    for (size_t i = 0; i < column.size(); ++i) {
        const zemb& item = table[static_cast<int>(i)];
        column[i] = day == 0 ? item.monthStart : item.sales[day - 1];
    }
    return column;
}

// True for an empty column as well, so a list without positions gives no change.
bool AllZero(const std::vector<int32_t>& column) {
    return std::all_of(column.begin(), column.end(), [](int32_t figure) { return figure == 0; });
}

} // namespace

SalesStatus ListChanges::ClearDay(int day) {
    // The figures must be taken down before the table operation zeroes them.
    std::vector<int32_t> before = Column(table, day);
    const SalesStatus status = ::ClearDay(table, day);
    if (status == SalesStatus::Done && !AllZero(before)) {
        Record(std::make_shared<ColumnChange>(Label(What::ClearDay, {}, day), day, std::move(before)));
    }
    return status;
}

SalesStatus ListChanges::ZeroOpenings() {
    std::vector<int32_t> before = Column(table, 0);
    const SalesStatus status = ::ZeroOpenings(table);
    if (status == SalesStatus::Done && !AllZero(before)) {
        Record(std::make_shared<ColumnChange>(Label(What::ZeroOpenings), 0, std::move(before)));
    }
    return status;
}

SalesStatus ListChanges::StartNewMonth() {
    if (table.itemCount() <= 0) {
        return SalesStatus::NoPositions;
    }
    // A month with no sales and no lines opens again as it stands.
    const auto untouched = [](const zemb& item) {
        return item.receiptCount == 0 && item.dispatchCount == 0 &&
               std::all_of(item.sales.begin(), item.sales.end(), [](int32_t sold) { return sold == 0; });
    };
    if (std::all_of(table.items.get(), table.items.get() + table.itemCount(), untouched)) {
        return SalesStatus::Done;
    }
    // The spare is used up here, and Record then starts on the next one.
    Record(NewMonthChange::Make(table, Label(What::NewMonth), TakeSpare()));
    return SalesStatus::Done;
}

LineStatus ListChanges::AppendLine(int position, LineKind kind, const nakladnye& typed, nakladnye* stored) {
    if (!InUse(table, position)) {
        return LineStatus::NoLine;
    }
    // Receives the line from the table operation; the change and the caller are given this one,
    // not `typed`.
    nakladnye line;
    const LineStatus status = ::AppendLine(table[position], kind, typed, &line);
    if (status == LineStatus::Done) {
        ChangeLabel label = Label(What::AddLine, line.number);
        label.kind = kind;
        label.newName = table[position].name.str();
        Record(std::make_shared<AddLineChange>(std::move(label), position, kind, line));
        if (stored != nullptr) {
            *stored = line;
        }
    }
    return status;
}

LineStatus ListChanges::RemoveLine(int position, LineKind kind, int k) {
    if (!InUse(table, position) || !HasLine(table[position], kind, k)) {
        return LineStatus::NoLine;
    }
    // A copy, because the removal takes the line out of its slot and the change needs it to put it
    // back.
    const nakladnye removed = LinesOf(table[position], kind).lines[k];
    static_cast<void>(::RemoveLine(table[position], kind, k)); // checked above
    ChangeLabel label = Label(What::DeleteLine, removed.number);
    label.kind = kind;
    Record(std::make_shared<DeleteLineChange>(std::move(label), position, kind, k, removed));
    return LineStatus::Done;
}

LineStatus ListChanges::EditLine(int position, LineKind kind, int k, const nakladnye& edited, bool wholeList) {
    if (!InUse(table, position) || !HasLine(table[position], kind, k)) {
        return LineStatus::NoLine;
    }
    const nakladnye before = LinesOf(table[position], kind).lines[k];
    // A copy, as `edited` may refer to a line of this same table, which the steps below overwrite.
    const nakladnye after = edited;
    // The false leaves the renaming to the loop below, which must catch each old note before
    // replacing it.
    static_cast<void>(::EditLine(table, position, kind, k, after, false)); // checked above
    // The rename as the table operation makes it, keeping each renamed line's note on the way.
    std::vector<EditLineChange::Renamed> renamed;
    if (wholeList) {
        for (int i = 0; i < table.itemCount(); ++i) {
            const auto of = LinesOf(table[i], kind);
            for (int j = 0; j < of.count; ++j) {
                nakladnye& line = of.lines[j];
                // The edited line already has its new number, so it is met here only when the
                // number stayed the same. With three lines numbered 12 and one of them edited to
                // 15, the loop renames the other two.
                if (line.number == before.number) {
                    renamed.push_back({i, j, line.note.str()});
                    line.number = after.number;
                    line.note = after.note;
                }
            }
        }
    }
    // The edited line may be unchanged and the list still altered: another line with the same
    // number had a different note, and the loop replaced it. That is recorded too.
    const bool same = before == after && std::all_of(renamed.begin(), renamed.end(),
                                                     [&](const auto& line) { return line.note == after.note; });
    if (!same) {
        ChangeLabel label = Label(wholeList ? What::RenameInvoice : What::EditLine, before.number);
        label.kind = kind;
        label.newName = after.number.str();
        Record(std::make_shared<EditLineChange>(std::move(label), position, kind, k, before, after, wholeList,
                                                std::move(renamed)));
    }
    return LineStatus::Done;
}

ChangePtr ListChanges::Undo() {
    // This does not go through Record, whose Push would empty the redo side that has just received
    // the change.
    ChangePtr change = history_.TakeUndo();
    if (change) {
        change->Undo(table);
        if (onChange) {
            onChange(change, Step::Undo);
        }
    }
    return change;
}

ChangePtr ListChanges::Redo() {
    ChangePtr change = history_.TakeRedo();
    if (change) {
        change->Redo(table);
        if (onChange) {
            onChange(change, Step::Redo);
        }
    }
    return change;
}
