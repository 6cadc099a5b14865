#include "goods/GoodsOps.h"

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
