#include "goods/GoodsOps.h"

#include "invoices/InvoiceOps.h"

#include <algorithm>

AddStatus CheckRoom(const GoodsTable& table) {
    return table.IsFull() ? AddStatus::TableFull : AddStatus::Added;
}

AddResult AddPosition(GoodsTable& table, const std::string& name, bool withReceipt, const std::string& number,
                      int32_t quantity, const std::string& note) {
    if (name.empty()) {
        return {AddStatus::EmptyName, std::nullopt};
    }
    // Every record beyond the positions in use is empty, so sales, the opening quantity and the counts are 0.
    zemb* p = table.Append();
    if (p == nullptr) {
        return {AddStatus::TableFull, std::nullopt};
    }
    p->name = name;
    AddResult result;
    // A new position has room for its first line.
    if (nakladnye stored; withReceipt && AppendLine(*p, LineKind::Receipt, nakladnye{number, quantity, note},
                                                    &stored) == LineStatus::Done) {
        result.receipt = stored;
    }
    return result;
}

PositionStatus CheckPosition(const GoodsTable& table, int k) {
    return k >= 0 && k < table.itemCount() ? PositionStatus::Done : PositionStatus::NoPosition;
}

PositionStatus DeletePosition(GoodsTable& table, int k) {
    if (const PositionStatus status = CheckPosition(table, k); status != PositionStatus::Done) {
        return status;
    }
    zemb* items = table.items.get();
    // Each record behind it is written once, one place up; a text copies only the bytes it holds.
    std::copy(items + k + 1, items + table.itemCount(), items + k);
    table.RemoveLast();
    return PositionStatus::Done;
}

PositionStatus UpdatePosition(GoodsTable& table, int k, const std::string& name, int32_t monthStart) {
    if (const PositionStatus status = CheckPosition(table, k); status != PositionStatus::Done) {
        return status;
    }
    table[k].name = name;
    table[k].monthStart = monthStart;
    return PositionStatus::Done;
}
