#pragma once

#include "ledger/Zemb.h"

#include <cstdint>
#include <memory>
#include <thread>

// The goods table: 1500 records allocated once and never reallocated.
// Positions in use are items[0] .. items[itemCount - 1]; every record beyond is empty. The table keeps
// 0 <= itemCount <= kMaxItems: the count changes only through its own functions, which refuse a count out of range.
//
// The storage comes straight from the system, which gives pages of zero bytes, and a record of zero bytes is
// an empty record (empty texts, zero figures, no lines). So the records need no building, and a list takes
// memory only for the pages its fields are written in: an empty table costs next to nothing, and a position
// with a few lines a few pages rather than the whole 31 KB of its record.
//
// Pages once written are kept, also when a shorter list replaces a longer one: the table never holds more
// than the largest list it held, and the next long list writes into pages it has, instead of waiting for
// the system to find and clear them again (on a virtual machine that can take ten times the reading).
class GoodsTable {
public:
    GoodsTable();
    GoodsTable(const GoodsTable&) = delete;
    GoodsTable& operator=(const GoodsTable&) = delete;

    zemb& operator[](int index) { return items[index]; }
    const zemb& operator[](int index) const { return items[index]; }

    int32_t itemCount() const { return itemCount_; }
    bool IsFull() const { return itemCount_ >= kMaxItems; }

    // Makes every record empty and sets itemCount to 0. Only the positions in use need
    // clearing, since every record beyond them is empty already.
    void Clear();
    // The record items[itemCount], empty, becomes the last position in use; nothing when the table is full.
    zemb* Append();
    // The last position in use becomes an empty record and leaves the positions in use; nothing when there is none.
    void RemoveLast();
    // The first `count` records become the positions in use, for a list written into them from the front; the
    // records beyond must be empty. A count outside 0 .. kMaxItems is refused: the count stays as it was.
    void SetItemCount(int32_t count);
    // Brings in the page each of the first `count` records starts in (its name and figures), as if written,
    // without changing what they hold: for a list about to be built in this table that writes only those.
    void BringInHeads(int count);

    // Readies the records from itemCount up to `count` for a list about to be read into them from a file of
    // `bytes`. A dense list of many positions writes to nearly every page of its records: they are backed by
    // large pages, and while the warmer lives those pages are brought in on a thread of its own, ahead of the
    // reading. The system clears every page it gives; for a full list read into memory it never gave before,
    // that is a third of the time. Other lists leave their pages to the reading.
    class Warmer {
    public:
        Warmer(GoodsTable& table, int count, int64_t bytes);

    private:
        // Joined when the warmer goes.
        std::jthread thread_;
    };

    // Gives the storage back to the system; the records need no destroying.
    struct FreeStorage {
        void operator()(zemb* storage) const noexcept;
    };
    std::unique_ptr<zemb[], FreeStorage> items;

private:
    int32_t itemCount_ = 0;
};
