#include "ledger/GoodsTable.h"

#include <QtGlobal>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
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

} // namespace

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
