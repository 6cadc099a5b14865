#pragma once

#include "ledger/Zemb.h"

#include <memory>
#include <thread>

// The goods table: 1500 records allocated once and never reallocated.
// Positions in use are items[0] .. items[itemCount - 1]; every record beyond is empty.
//
// The storage is reserved at once but each record is built the first time it is reached through operator[],
// so that an empty table costs neither the building of 1500 records nor the memory they would touch. Records
// below itemCount are always built; beyond it, reading a record not built yet gives an empty one.
class GoodsTable {
public:
    GoodsTable();
    ~GoodsTable();
    GoodsTable(const GoodsTable&) = delete;
    GoodsTable& operator=(const GoodsTable&) = delete;

    zemb& operator[](int index) {
        if (index >= built_) [[unlikely]] {
            BuildUpTo(index);
        }
        return items[index];
    }
    const zemb& operator[](int index) const { return index < built_ ? items[index] : EmptyRecord(); }

    // Makes every record empty and sets itemCount to 0. Only the positions in use need
    // clearing, since every record beyond them is empty already.
    void Clear();
    // Takes over the positions of another table, which is left empty; the storage of both stays.
    // Costs the positions in use of the two tables, not the whole table.
    void TakeFrom(GoodsTable& other);
    bool IsFull() const { return itemCount >= kMaxItems; }
    // Gives the memory of the records beyond itemCount back to the system, after a shorter list replaced a
    // longer one. Those records are empty, as always; their pages read as zero bytes from then on, which is
    // what an empty record holds.
    void ReleaseUnused();

    // While it lives, the memory of the records from itemCount up to `count` is brought in on a thread of its
    // own, last page first, so that filling them from the first one on meets more and more pages already
    // there. The system clears every page it gives; for a full list read into memory it never gave before that
    // is a third of the time, and here it runs beside the reading. Smaller needs are left to the filling.
    class Warmer {
    public:
        Warmer(GoodsTable& table, int count);
        ~Warmer();
        Warmer(const Warmer&) = delete;
        Warmer& operator=(const Warmer&) = delete;

    private:
        std::thread thread_;
    };

    // Frees the storage only: the table destroys the records it has built.
    struct FreeStorage {
        void operator()(zemb* storage) const noexcept;
    };
    // Indexing it directly is for records already reached through operator[] (the positions in use).
    std::unique_ptr<zemb[], FreeStorage> items;
    int32_t itemCount = 0;

private:
    void BuildUpTo(int index);
    static const zemb& EmptyRecord();

    // Records items[0] .. items[built_ - 1] exist.
    int built_ = 0;
};
