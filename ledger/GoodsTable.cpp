#include "ledger/GoodsTable.h"

#include <utility>

GoodsTable::GoodsTable() : items(std::make_unique<zemb[]>(kMaxItems)) {}

void GoodsTable::Clear() {
    for (int i = 0; i < kMaxItems; ++i) {
        items[i] = zemb{};
    }
    itemCount = 0;
}

void GoodsTable::TakeFrom(GoodsTable& other) {
    for (int i = 0; i < kMaxItems; ++i) {
        items[i] = std::move(other.items[i]);
        other.items[i] = zemb{};
    }
    itemCount = std::exchange(other.itemCount, 0);
}
