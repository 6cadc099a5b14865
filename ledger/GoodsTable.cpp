#include "ledger/GoodsTable.h"

#include <algorithm>
#include <utility>

namespace {

// Empties a record field by field, keeping the strings' storage; lines beyond the counts are
// empty already. Cheaper than assigning a fresh record, which builds 121 strings.
void Empty(nakladnye& line) {
    line.number.clear();
    line.quantity = 0;
    line.note.clear();
}

void Empty(zemb& item) {
    item.name.clear();
    item.sales.fill(0);
    item.monthStart = 0;
    for (int j = 0; j < std::clamp(item.receiptCount, 0, kMaxLines); ++j) {
        Empty(item.receipts[j]);
    }
    for (int j = 0; j < std::clamp(item.dispatchCount, 0, kMaxLines); ++j) {
        Empty(item.dispatches[j]);
    }
    item.receiptCount = 0;
    item.dispatchCount = 0;
}

} // namespace

GoodsTable::GoodsTable() : items(std::make_unique<zemb[]>(kMaxItems)) {}

void GoodsTable::Clear() {
    for (int i = 0; i < std::clamp(itemCount, 0, kMaxItems); ++i) {
        Empty(items[i]);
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
        Empty(items[i]);
    }
    itemCount = count;
    // Moved-from strings hold nothing that counts, but are cleared all the same.
    other.Clear();
}
