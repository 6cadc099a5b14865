#include "ledger/GoodsTable.h"

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

GoodsTable::GoodsTable() : items(static_cast<zemb*>(::operator new(sizeof(zemb) * kMaxItems))) {}

GoodsTable::~GoodsTable() {
    std::destroy_n(items.get(), built_);
}

void GoodsTable::FreeStorage::operator()(zemb* storage) const noexcept {
    ::operator delete(storage);
}

void GoodsTable::BuildUpTo(int index) {
    Q_ASSERT(index >= 0 && index < kMaxItems);
    for (; built_ <= index; ++built_) {
        new (&items[built_]) zemb();
    }
}

const zemb& GoodsTable::EmptyRecord() {
    static const zemb empty;
    return empty;
}

void GoodsTable::Clear() {
    for (int i = 0; i < std::clamp(itemCount, 0, kMaxItems); ++i) {
        MakeEmpty((*this)[i]);
    }
    itemCount = 0;
}

void GoodsTable::TakeFrom(GoodsTable& other) {
    const int count = std::clamp(other.itemCount, 0, kMaxItems);
    for (int i = 0; i < count; ++i) {
        (*this)[i] = std::move(other[i]);
    }
    // Positions of this table beyond the new count give way to empty records.
    for (int i = count; i < std::clamp(itemCount, 0, kMaxItems); ++i) {
        MakeEmpty((*this)[i]);
    }
    itemCount = count;
    // Moved-from strings hold nothing that counts, but are cleared all the same.
    other.Clear();
}
