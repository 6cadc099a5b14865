#pragma once

#include "ledger/GoodsTable.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

// Bytes the process holds from the heap right now: the sanitizer's count in the test build, malloc's otherwise.
inline size_t HeapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// Bytes of the table's storage that are in memory right now, page by page.
inline size_t ResidentTableBytes(const GoodsTable& table) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(table.items.get()) / page * page;
    const auto end = reinterpret_cast<uintptr_t>(table.items.get() + kMaxItems);
    std::vector<unsigned char> resident((end - begin + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(begin), end - begin, resident.data()) != 0) {
        return 0;
    }
    size_t bytes = 0;
    for (unsigned char r : resident) {
        bytes += (r & 1) != 0 ? page : 0;
    }
    return bytes;
}
