#pragma once

#include "ledger/Zemb.h"

#include <memory>

// The goods table: 1500 records allocated once and never reallocated.
// Positions in use are items[0] .. items[itemCount - 1]; every record beyond is empty.
class GoodsTable {
public:
    GoodsTable();
    GoodsTable(const GoodsTable&) = delete;
    GoodsTable& operator=(const GoodsTable&) = delete;

    zemb& operator[](int index) { return items[index]; }
    const zemb& operator[](int index) const { return items[index]; }

    // Makes every record empty and sets itemCount to 0. Only the positions in use need
    // clearing, since every record beyond them is empty already.
    void Clear();
    // Takes over the positions of another table, which is left empty; the storage of both stays.
    // Costs the positions in use of the two tables, not the whole table.
    void TakeFrom(GoodsTable& other);
    bool IsFull() const { return itemCount >= kMaxItems; }

    std::unique_ptr<zemb[]> items;
    int32_t itemCount = 0;
};
