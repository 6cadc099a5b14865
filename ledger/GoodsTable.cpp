#include "ledger/GoodsTable.h"

#include <QtGlobal>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

namespace {

// The storage is aligned to the 2 MiB pages the system can back it with: a full list touches all 47 MB of it
// in one go, and 23 large pages fault in far faster than 11,500 small ones.
constexpr size_t kLargePage = size_t{2} << 20;
constexpr std::align_val_t kStorageAlignment{kLargePage};

zemb* AllocateStorage() {
    constexpr size_t size = sizeof(zemb) * kMaxItems;
    void* storage = ::operator new(size, kStorageAlignment);
    // Only advice: where large pages are not to be had the storage works the same with small ones. The part
    // of the storage after its last whole large page stays in small pages, or a full list would hold most
    // of a large page that it does not use.
    madvise(storage, size / kLargePage * kLargePage, MADV_HUGEPAGE);
    return static_cast<zemb*>(storage);
}

// Below this many records to fill, starting a thread would cost more than it saves.
constexpr int kWarmAtLeast = 128;

// Asks for every page of [begin, end) as if written, a large page at a time from the end back.
void BringIn(uintptr_t begin, uintptr_t end) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (uintptr_t at = begin / page * page; at < end;) {
        const uintptr_t to = std::min(end, (at / kLargePage + 1) * kLargePage);
        // Contents stay as they are; a system without the advice leaves the pages to the filling.
        madvise(reinterpret_cast<void*>(at), to - at, MADV_POPULATE_WRITE);
        at = to;
    }
}

} // namespace

GoodsTable::Warmer::Warmer(GoodsTable& table, int count) {
    const int from = std::clamp(table.itemCount, 0, kMaxItems);
    const int to = std::clamp(count, 0, kMaxItems);
    if (to - from < kWarmAtLeast) {
        return;
    }
    const auto begin = reinterpret_cast<uintptr_t>(table.items.get() + from);
    const auto end = reinterpret_cast<uintptr_t>(table.items.get() + to);
    try {
        thread_ = std::thread(BringIn, begin, end);
    } catch (const std::system_error&) {
        // Without a thread the filling brings the pages in itself.
    }
}

GoodsTable::Warmer::~Warmer() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

GoodsTable::GoodsTable() : items(AllocateStorage()) {}

GoodsTable::~GoodsTable() {
    std::destroy_n(items.get(), built_);
}

void GoodsTable::FreeStorage::operator()(zemb* storage) const noexcept {
    ::operator delete(storage, kStorageAlignment);
}

void GoodsTable::BuildUpTo(int index) {
    Q_ASSERT(index >= 0 && index < kMaxItems);
    for (; built_ <= index; ++built_) {
        // Default-initialised, so that only the fields that need a value are written.
        new (&items[built_]) zemb;
    }
}

const zemb& GoodsTable::EmptyRecord() {
    static const zemb empty;
    return empty;
}

void GoodsTable::Clear() {
    for (int i = 0; i < std::clamp(itemCount, 0, kMaxItems); ++i) {
        MakeEmpty((*this)[i]);
    }
    itemCount = 0;
}

void GoodsTable::TakeFrom(GoodsTable& other) {
    const int count = std::clamp(other.itemCount, 0, kMaxItems);
    for (int i = 0; i < count; ++i) {
        (*this)[i] = std::move(other[i]);
    }
    // Positions of this table beyond the new count give way to empty records.
    for (int i = count; i < std::clamp(itemCount, 0, kMaxItems); ++i) {
        MakeEmpty((*this)[i]);
    }
    itemCount = count;
    other.Clear();
}

void GoodsTable::ReleaseUnused() {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // Only whole pages: the one the first unused record starts in may hold a record in use.
    const auto from = reinterpret_cast<uintptr_t>(items.get() + std::clamp(itemCount, 0, kMaxItems));
    const auto to = reinterpret_cast<uintptr_t>(items.get() + kMaxItems);
    const uintptr_t first = (from + page - 1) / page * page;
    const uintptr_t last = to / page * page;
    if (first < last) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }
}
