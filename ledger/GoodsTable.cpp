#include "ledger/GoodsTable.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <system_error>
#include <type_traits>

// Records live in the zero bytes the system gives without being built, and are never destroyed.
static_assert(std::is_aggregate_v<zemb> && std::is_trivially_destructible_v<zemb>);

namespace {

constexpr size_t kStorageBytes = sizeof(zemb) * kMaxItems;
// The large pages a dense list's records are backed by, and where the storage starts.
constexpr size_t kLargePage = size_t{2} << 20;
// Below this many records to fill, starting a thread would cost more than it saves.
constexpr int kWarmAtLeast = 128;
// A list whose file gives each position a quarter of a full record or more writes to nearly every page.
constexpr int64_t kDenseBytesPerPosition = sizeof(zemb) / 4;

zemb* MapStorage() {
    // Mapped a large page longer than needed and trimmed to start on a large-page boundary.
    const size_t mapped = kStorageBytes + kLargePage;
    void* area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto begin = reinterpret_cast<uintptr_t>(area);
    const uintptr_t start = (begin + kLargePage - 1) / kLargePage * kLargePage;
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t end = (start + kStorageBytes + page - 1) / page * page;
    if (start > begin) {
        munmap(area, start - begin);
    }
    if (begin + mapped > end) {
        munmap(reinterpret_cast<void*>(end), begin + mapped - end);
    }
    // Small pages until a dense list asks for large ones, whatever the system would choose by itself.
    madvise(reinterpret_cast<void*>(start), end - start, MADV_NOHUGEPAGE);
    return reinterpret_cast<zemb*>(start);
}

// Asks for every page of [begin, end) as if written, a large page at a time from the first on.
void BringIn(uintptr_t begin, uintptr_t end) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (uintptr_t at = begin / page * page; at < end;) {
        const uintptr_t to = std::min(end, (at / kLargePage + 1) * kLargePage);
        // Contents stay as they are; a system without the advice leaves the pages to the reading.
        madvise(reinterpret_cast<void*>(at), to - at, MADV_POPULATE_WRITE);
        at = to;
    }
}

} // namespace

GoodsTable::Warmer::Warmer(GoodsTable& table, int count, int64_t bytes) {
    const int from = table.itemCount();
    // The count a file declares, before anything of it is checked.
    const int to = std::clamp(count, 0, kMaxItems);
    if (to - from < kWarmAtLeast || bytes < kDenseBytesPerPosition * to) {
        return;
    }
    const auto begin = reinterpret_cast<uintptr_t>(table.items.get() + from);
    const auto end = reinterpret_cast<uintptr_t>(table.items.get() + to);
    // Only the whole large pages inside: the rest may hold records in use, or none.
    const uintptr_t first = (begin + kLargePage - 1) / kLargePage * kLargePage;
    const uintptr_t last = end / kLargePage * kLargePage;
    if (first < last) {
        // Only advice: where large pages are not to be had the storage works the same with small ones.
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
    try {
        thread_ = std::jthread(BringIn, begin, end);
    } catch (const std::system_error&) {
        // Without a thread the reading brings the pages in itself.
    }
}

GoodsTable::GoodsTable() : items(MapStorage()) {}

void GoodsTable::FreeStorage::operator()(zemb* storage) const noexcept {
    munmap(storage, kStorageBytes);
}

void GoodsTable::Clear() {
    for (int i = 0; i < itemCount_; ++i) {
        MakeEmpty((*this)[i]);
    }
    itemCount_ = 0;
}

zemb* GoodsTable::Append() {
    if (IsFull()) {
        return nullptr;
    }
    return &items[itemCount_++];
}

void GoodsTable::RemoveLast() {
    if (itemCount_ == 0) {
        return;
    }
    MakeEmpty(items[--itemCount_]);
}

void GoodsTable::SetItemCount(int32_t count) {
    if (count < 0 || count > kMaxItems) {
        return;
    }
    itemCount_ = count;
}

void GoodsTable::BringInHeads(int count) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    uintptr_t last = 0;
    for (int i = 0; i < std::clamp(count, 0, kMaxItems); ++i) {
        const auto head = reinterpret_cast<uintptr_t>(items.get() + i);
        const uintptr_t first = head / page * page;
        const uintptr_t end = (head + offsetof(zemb, receipts) + page - 1) / page * page;
        const uintptr_t from = std::max(first, last);
        if (from < end) {
            // Only advice: without it the pages come when written.
            madvise(reinterpret_cast<void*>(from), end - from, MADV_POPULATE_WRITE);
            last = end;
        }
    }
}

