#include "ledger/GoodsTable.h"

#include <algorithm>
#include <utility>

GoodsTable::GoodsTable() : items(std::make_unique<zemb[]>(kMaxItems)) {}

void GoodsTable::Clear() {
    for (int i = 0; i < std::clamp(itemCount, 0, kMaxItems); ++i) {
        MakeEmpty(items[i]);
    }
    itemCount = 0;
}

void GoodsTable::TakeFrom(GoodsTable& other) {
    const int count = std::clamp(other.itemCount, 0, kMaxItems);
    for (int i = 0; i < count; ++i) {
        items[i] = std::move(other.items[i]);
    }
    // Positions of this table beyond the new count give way to empty records.
    for (int i = count; i < std::clamp(itemCount, 0, kMaxItems); ++i) {
        MakeEmpty(items[i]);
    }
    itemCount = count;
    // Moved-from strings hold nothing that counts, but are cleared all the same.
    other.Clear();
}
