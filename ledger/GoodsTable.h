#pragma once

#include "ledger/Zemb.h"

#include <memory>
#include <string>

// The start of the main window's title, ending in one space (UTF-8, a window text).
inline constexpr const char* titlePrefix = "Мирвал (ЗЕМБ) версия 2.2 ";

// The goods table: 1500 records allocated once and never reallocated.
// Positions in use are items[0] .. items[itemCount - 1]; every record beyond is empty.
class GoodsTable {
public:
    GoodsTable();
    GoodsTable(const GoodsTable&) = delete;
    GoodsTable& operator=(const GoodsTable&) = delete;

    zemb& operator[](int index) { return items[index]; }
    const zemb& operator[](int index) const { return items[index]; }

    // Makes every record empty and sets itemCount to 0.
    void Clear();
    // Takes over the records of another table in place; the storage of this one stays.
    void TakeFrom(GoodsTable& other);
    bool IsFull() const { return itemCount >= kMaxItems; }

    std::unique_ptr<zemb[]> items;
    int32_t itemCount = 0;
};
