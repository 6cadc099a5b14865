/*
 * Makes, takes back and measures the changes of the goods list, on whichever table is passed in.
 * The constructors only store what they are given, while NewMonthChange::Make also alters the
 * table. Some Redo methods write stored values; others run the goods, sales or invoice operation
 * again, which must therefore give the same result from the same state. Undo works from the stored
 * values. Places and counts are used unchecked, so Redo and Undo have to alternate on a table, in
 * the order of the history.
 */
#include "changes/ChangeKinds.h"

#include "goods/GoodsOps.h"
#include "goods/SortPositions.h"
#include "invoices/InvoiceOps.h"
#include "sales/SalesOps.h"

#include <algorithm>
#include <utility>

namespace {

// The memory of a text held outside a record.
size_t TextBytes(const std::string& text) {
    // Up to 15 characters are taken to fit inside the string object; a longer text adds its own
    // block with the closing zero, so 20 characters add 21 bytes. Going by size and not capacity
    // keeps the figure the same at every call.
    return sizeof(std::string) + (text.size() > 15 ? text.size() + 1 : 0);
}

// The defaults leave the day and the lines as they are, so a change names only what it touched.
ChangeFocus At(int position, int day = 0, LineKind kind = LineKind::Receipt, int line = -1) {
    return {position, day, kind, line};
}

} // namespace

AddPositionsChange::AddPositionsChange(ChangeLabel label, int at, std::vector<zemb> records)
    : Change(std::move(label), At(at)), at_(at), records_(std::move(records)) {}

// The records go behind the last position, so at_ is the count before the change: with at_ 10 and
// 3 records, slots 10 to 12 are filled and the count becomes 13.
void AddPositionsChange::Redo(GoodsTable& table) const {
    for (size_t i = 0; i < records_.size(); ++i) {
        table[at_ + static_cast<int>(i)] = records_[i];
    }
    table.SetItemCount(at_ + static_cast<int>(records_.size()));
}

void AddPositionsChange::Undo(GoodsTable& table) const {
    for (size_t i = 0; i < records_.size(); ++i) {
        // Emptied as well as cut off by the count, so that no old record stays behind the end of
        // the list.
        MakeEmpty(table[at_ + static_cast<int>(i)]);
    }
    table.SetItemCount(at_);
}

SlotRange AddPositionsChange::Slots() const {
    return {at_, at_ + static_cast<int>(records_.size())};
}

size_t AddPositionsChange::Bytes() const {
    return sizeof(*this) + records_.size() * sizeof(zemb);
}

// count is the number of positions before the deletion; Undo and Slots both rely on that.
DeletePositionChange::DeletePositionChange(ChangeLabel label, int k, int count, const zemb& removed)
    : Change(std::move(label), At(k)), k_(k), count_(count), removed_(std::make_unique<const zemb>(removed)) {}

void DeletePositionChange::Redo(GoodsTable& table) const {
    // Made once already on this very state, so it cannot be refused now.
    static_cast<void>(DeletePosition(table, k_));
}

void DeletePositionChange::Undo(GoodsTable& table) const {
    // Each record behind it moves back one place, from the last, and the removed one takes its place again.
    for (int i = count_ - 1; i > k_; --i) {
        // With k_ 2 and count_ 5, slot 4 takes 3 and slot 3 takes 2, which frees slot 2. Going
        // upwards would copy one record over all those behind it.
        table[i] = table[i - 1];
    }
    table[k_] = *removed_;
    table.SetItemCount(count_);
}

SlotRange DeletePositionChange::Slots() const {
    // Runs to the old count, since every record behind the deleted one moves and the last slot is
    // given up or filled again.
    return {k_, count_};
}

size_t DeletePositionChange::Bytes() const {
    // The removed record is held through a pointer, so sizeof(*this) does not include it.
    return sizeof(*this) + sizeof(zemb);
}

EditPositionChange::EditPositionChange(ChangeLabel label, int k, const Fields& before, const Fields& after)
    : Change(std::move(label), At(k)), k_(k), before_(before), after_(after) {}

// Only the name and the opening are written; the position's sales and invoice lines stay as they
// are.
void EditPositionChange::Redo(GoodsTable& table) const {
    table[k_].name = after_.name;
    table[k_].monthStart = after_.monthStart;
}

void EditPositionChange::Undo(GoodsTable& table) const {
    table[k_].name = before_.name;
    table[k_].monthStart = before_.monthStart;
}

SlotRange EditPositionChange::Slots() const {
    return {k_, k_ + 1};
}

size_t EditPositionChange::Bytes() const {
    return sizeof(*this);
}

namespace {

// Turns an order round, so that applying both in turn leaves the list as it was: {2, 0, 1} gives
// {1, 2, 0}. The order must hold each index from 0 to size - 1 once, or a write lands outside or a
// place is left at 0. SortChange calls this on its own order_, which must therefore be declared
// before inverse_.
std::vector<int> Inverse(const std::vector<int>& order) {
    std::vector<int> inverse(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        inverse[static_cast<size_t>(order[i])] = static_cast<int>(i);
    }
    return inverse;
}

} // namespace

// Focused on the first place of the list, which an undo and a redo both refill.
SortChange::SortChange(ChangeLabel label, std::vector<int> order)
    : Change(std::move(label), At(0)), order_(std::move(order)), inverse_(Inverse(order_)) {}

void SortChange::Redo(GoodsTable& table) const {
    ApplyOrder(table, order_);
}

void SortChange::Undo(GoodsTable& table) const {
    ApplyOrder(table, inverse_);
}

SlotRange SortChange::Slots() const {
    return {0, static_cast<int>(order_.size())};
}

size_t SortChange::Bytes() const {
    // Two vectors of the same length are held, the order and its inverse.
    return sizeof(*this) + 2 * order_.size() * sizeof(int);
}

SaleChange::SaleChange(ChangeLabel label, int index, int day, int32_t before, int32_t after)
    : Change(std::move(label), At(index, day)), index_(index), day_(day), before_(before), after_(after) {}

void SaleChange::Redo(GoodsTable& table) const {
    // Days count from 1 and the array from 0. The whole figure is stored, not the difference, so
    // neither direction does arithmetic that could overflow.
    table[index_].sales[day_ - 1] = after_;
}

void SaleChange::Undo(GoodsTable& table) const {
    table[index_].sales[day_ - 1] = before_;
}

SlotRange SaleChange::Slots() const {
    return {index_, index_ + 1};
}

size_t SaleChange::Bytes() const {
    return sizeof(*this);
}

ColumnChange::ColumnChange(ChangeLabel label, int day, std::vector<int32_t> before)
    : Change(std::move(label), At(0, day)), day_(day), before_(std::move(before)) {}

// Day 0 stands for the opening stock and any other day for that day's sales, so one class serves
// both clearings. As the focus day, the same 0 leaves the user's day alone.
int32_t& ColumnChange::Figure(zemb& item) const {
    return day_ == 0 ? item.monthStart : item.sales[day_ - 1];
}

void ColumnChange::Redo(GoodsTable& table) const {
    // The number of saved figures sets how many positions are cleared, so before_ must hold one
    // for each position, in list order.
    for (size_t i = 0; i < before_.size(); ++i) {
        Figure(table[static_cast<int>(i)]) = 0;
    }
}

void ColumnChange::Undo(GoodsTable& table) const {
    for (size_t i = 0; i < before_.size(); ++i) {
        Figure(table[static_cast<int>(i)]) = before_[i];
    }
}

SlotRange ColumnChange::Slots() const {
    return {0, static_cast<int>(before_.size())};
}

size_t ColumnChange::Bytes() const {
    return sizeof(*this) + before_.size() * sizeof(int32_t);
}

NewMonthChange::NewMonthChange(ChangeLabel label, std::unique_ptr<GoodsTable> before)
    : Change(std::move(label), At(0)), before_(std::move(before)) {}

// Makes the new month and records it in one step: the table is already changed on return, so Redo
// must not follow until an Undo has. A table passed as fresh must hold only empty records, because
// just the name and the opening are written here. Redo goes through StartNewMonth instead, so the
// two must keep giving the same result.
std::shared_ptr<NewMonthChange> NewMonthChange::Make(GoodsTable& table, ChangeLabel label,
                                                     std::unique_ptr<GoodsTable> fresh) {
    // Fresh storage is all empty records: the new month needs only each name and its stock as the opening.
    if (!fresh) {
        fresh = std::make_unique<GoodsTable>();
    }
    const int count = std::clamp(table.itemCount(), 0, kMaxItems);
    for (int i = 0; i < count; ++i) {
        const zemb& old = table[i];
        zemb& item = (*fresh)[i];
        item.name = old.name;
        item.monthStart = InStock(old);
    }
    fresh->SetItemCount(count);
    // Leaves the new month in the table and the whole old one in fresh, which the change then
    // keeps as before_.
    std::swap(fresh->items, table.items);
    return std::make_shared<NewMonthChange>(std::move(label), std::move(fresh));
}

void NewMonthChange::Redo(GoodsTable& table) const {
    // Made once already on this very state, so it cannot be refused now.
    static_cast<void>(StartNewMonth(table));
}

void NewMonthChange::Undo(GoodsTable& table) const {
    for (int i = 0; i < before_->itemCount(); ++i) {
        // Copied rather than swapped back: the change is const and may be applied to another copy
        // of the list, so before_ has to stay whole.
        table[i] = (*before_)[i];
    }
    table.SetItemCount(before_->itemCount());
}

SlotRange NewMonthChange::Slots() const {
    return {0, before_->itemCount()};
}

size_t NewMonthChange::Bytes() const {
    return sizeof(*this) + static_cast<size_t>(before_->itemCount()) * sizeof(zemb);
}

AddLineChange::AddLineChange(ChangeLabel label, int position, LineKind kind, const nakladnye& stored)
    : Change(std::move(label), At(position)), position_(position), kind_(kind), stored_(stored) {}

void AddLineChange::Redo(GoodsTable& table) const {
    const auto of = LinesOf(table[position_], kind_);
    // A new line goes behind the last one, so no index is stored; there must be room for it.
    of.lines[of.count] = stored_;
    ++of.count;
}

void AddLineChange::Undo(GoodsTable& table) const {
    const auto of = LinesOf(table[position_], kind_);
    // Lowered first, so that the count is then the index of the line to empty: of 4 lines,
    // lines[3] goes.
    --of.count;
    MakeEmpty(of.lines[of.count]);
}

SlotRange AddLineChange::Slots() const {
    return {position_, position_ + 1};
}

size_t AddLineChange::Bytes() const {
    return sizeof(*this);
}

DeleteLineChange::DeleteLineChange(ChangeLabel label, int position, LineKind kind, int k, const nakladnye& removed)
    : Change(std::move(label), At(position, 0, kind, k)), position_(position), kind_(kind), k_(k), removed_(removed) {}

void DeleteLineChange::Redo(GoodsTable& table) const {
    // Made once already on this very state, so it cannot be refused now.
    static_cast<void>(RemoveLine(table[position_], kind_, k_));
}

void DeleteLineChange::Undo(GoodsTable& table) const {
    const auto of = LinesOf(table[position_], kind_);
    // The count is the one after the deletion. With 3 lines left and k_ 1, lines[3] takes lines[2]
    // and lines[2] takes lines[1]; the removed line then fills lines[1] and the count is 4 again.
    for (int i = of.count; i > k_; --i) {
        of.lines[i] = of.lines[i - 1];
    }
    of.lines[k_] = removed_;
    ++of.count;
}

SlotRange DeleteLineChange::Slots() const {
    return {position_, position_ + 1};
}

size_t DeleteLineChange::Bytes() const {
    return sizeof(*this);
}

EditLineChange::EditLineChange(ChangeLabel label, int position, LineKind kind, int k, const nakladnye& before,
                               const nakladnye& after, bool wholeList, std::vector<Renamed> renamed)
    : Change(std::move(label), At(position, 0, kind, k)), position_(position), kind_(kind), k_(k), before_(before),
      after_(after), wholeList_(wholeList), renamed_(std::move(renamed)) {}

void EditLineChange::Redo(GoodsTable& table) const {
    // Made once already on this very state, so it cannot be refused now.
    static_cast<void>(EditLine(table, position_, kind_, k_, after_, wholeList_));
}

void EditLineChange::Undo(GoodsTable& table) const {
    // The renamed lines first: the edited line may be one of them, and its own old state is whole in before_.
    for (const Renamed& line : renamed_) {
        nakladnye& renamed = LinesOf(table[line.position], kind_).lines[line.line];
        // The renamed lines all had the edited line's old number, so one copy in before_ serves
        // them; the notes could differ and are kept for each line.
        renamed.number = before_.number;
        renamed.note = line.note;
    }
    LinesOf(table[position_], kind_).lines[k_] = before_;
}

SlotRange EditLineChange::Slots() const {
    SlotRange range{position_, position_ + 1};
    if (!renamed_.empty()) {
        // Needs renamed_ sorted by position, as only its ends are looked at. An edit at position 5
        // that renamed lines at 2 and 9 gives [2, 10).
        range.from = std::min(range.from, static_cast<int>(renamed_.front().position));
        range.to = std::max(range.to, static_cast<int>(renamed_.back().position) + 1);
    }
    return range;
}

size_t EditLineChange::Bytes() const {
    size_t bytes = sizeof(*this);
    for (const Renamed& line : renamed_) {
        // TextBytes counts the string object too, so the one inside Renamed is taken off first.
        bytes += sizeof(Renamed) - sizeof(std::string) + TextBytes(line.note);
    }
    return bytes;
}
