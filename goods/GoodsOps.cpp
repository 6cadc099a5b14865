#include "goods/GoodsOps.h"

#include <algorithm>

// "Без номера" and "Нет" in Windows-1251.
const std::string kNoNumber = "\xC1\xE5\xE7 \xED\xEE\xEC\xE5\xF0\xE0";
const std::string kNoNote = "\xCD\xE5\xF2";

AddResult AddPosition(GoodsTable& table, const std::string& name, bool withReceipt, const std::string& number,
                      int32_t quantity, const std::string& note) {
    if (name.empty()) {
        return {AddStatus::EmptyName, std::nullopt};
    }
    if (table.IsFull()) {
        return {AddStatus::TableFull, std::nullopt};
    }
    // Every record beyond the positions in use is empty, so sales and the opening quantity are already 0.
    zemb& p = table[table.itemCount];
    p.name = name;
    AddResult result;
    if (withReceipt) {
        // Only the empty text is replaced; blanks are kept as typed.
        p.receipts[0] = nakladnye{number.empty() ? kNoNumber : number, quantity, note.empty() ? kNoNote : note};
        p.receiptCount = 1;
        result.receipt = p.receipts[0];
    } else {
        p.receiptCount = 0;
    }
    p.dispatchCount = 0;
    ++table.itemCount;
    return result;
}

namespace {

bool InUse(const GoodsTable& table, int k) {
    return k >= 0 && k < table.itemCount;
}

} // namespace

PositionStatus DeletePosition(GoodsTable& table, int k) {
    if (!InUse(table, k)) {
        return PositionStatus::NoPosition;
    }
    zemb* items = table.items.get();
    const int count = table.itemCount;
    // Each record behind it is written once, one place up; a text copies only the bytes it holds.
    std::copy(items + k + 1, items + count, items + k);
    MakeEmpty(items[count - 1]);
    --table.itemCount;
    return PositionStatus::Done;
}

PositionStatus UpdatePosition(GoodsTable& table, int k, const std::string& name, int32_t monthStart) {
    if (!InUse(table, k)) {
        return PositionStatus::NoPosition;
    }
    table[k].name = name;
    table[k].monthStart = monthStart;
    return PositionStatus::Done;
}
