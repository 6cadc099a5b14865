#pragma once

#include "ledger/GoodsTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The upper-case letter of a Windows-1251 byte: Latin a-z, Cyrillic а-я, ё and the code page's other
// Cyrillic letters (ѓ ђ љ њ ќ ћ џ ў і ґ є ј ѕ ї); every other byte, µ included, stays as it is.
unsigned char UpperCp1251(unsigned char byte);

// Upper-cased copies of the names for the search, so a keystroke does not upper-case 1500 names again.
// Each copy is compared with its name before it is used and rebuilt when they differ, so no command
// that changes the table has to tell the cache anything. A warm cache allocates nothing.
class UpperNames {
public:
    // The upper-cased name of position i, brought up to date first.
    std::string_view Of(const GoodsTable& table, int i);
    // The upper-cased search text, in storage the cache keeps from one search to the next.
    std::string_view Text(std::string_view text);
    // Asks the processor for what Of(table, i + a few) will read, so those memory reads overlap the
    // work on the names before it; after a repaint hardly any name is in the cache.
    void Prefetch(const GoodsTable& table, int i) const;

private:
    struct Entry {
        std::string name;
        std::string upper;
    };
    std::vector<Entry> entries_;
    static constexpr int kPrefetchAhead = 16;
    static constexpr size_t kCacheLine = 64;
    std::string text_;
};

// The index of the first position in use whose name contains `text` (Windows-1251 bytes), ignoring
// letter case; nothing for an empty text or when no name contains it. Reads only the table.
std::optional<int> FindPosition(const GoodsTable& table, std::string_view text, UpperNames& names);

// The next position after `after` whose name contains `text`, going on from the first position past the
// last one; `after` itself is found last, when it is the only one. Nothing as FindPosition gives nothing.
std::optional<int> FindNextPosition(const GoodsTable& table, std::string_view text, int after, UpperNames& names);
