#include "goods/FindPosition.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Lower-case letters of Windows-1251 outside the two alphabets' runs, with their upper-case letters.
struct LetterPair {
    unsigned char lower;
    unsigned char upper;
};
constexpr LetterPair kOtherLetters[] = {
    {0xB8, 0xA8}, // ё Ё
    {0x83, 0x81}, // ѓ Ѓ
    {0x90, 0x80}, // ђ Ђ
    {0x9A, 0x8A}, // љ Љ
    {0x9C, 0x8C}, // њ Њ
    {0x9D, 0x8D}, // ќ Ќ
    {0x9E, 0x8E}, // ћ Ћ
    {0x9F, 0x8F}, // џ Џ
    {0xA2, 0xA1}, // ў Ў
    {0xB3, 0xB2}, // і І
    {0xB4, 0xA5}, // ґ Ґ
    {0xBA, 0xAA}, // є Є
    {0xBC, 0xA3}, // ј Ј
    {0xBE, 0xBD}, // ѕ Ѕ
    {0xBF, 0xAF}, // ї Ї
};

constexpr std::array<unsigned char, 256> MakeUpperTable() {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        table[b] = static_cast<unsigned char>(b);
    }
    for (int b = 'a'; b <= 'z'; ++b) {
        table[b] = static_cast<unsigned char>(b - 'a' + 'A');
    }
    // а..я at E0..FF, А..Я at C0..DF.
    for (int b = 0xE0; b <= 0xFF; ++b) {
        table[b] = static_cast<unsigned char>(b - 0x20);
    }
    for (const LetterPair& pair : kOtherLetters) {
        table[pair.lower] = pair.upper;
    }
    return table;
}

constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();

void UpperCase(std::string_view from, std::string& to) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
        to[i] = static_cast<char>(kUpper[static_cast<unsigned char>(from[i])]);
    }
}

} // namespace

unsigned char UpperCp1251(unsigned char byte) {
    return kUpper[byte];
}

std::string_view UpperNames::Of(const GoodsTable& table, int i) {
    if (entries_.empty()) {
        entries_.resize(kMaxItems);
    }
    Entry& entry = entries_[static_cast<size_t>(i)];
    const ShortText& name = table[i].name;
    if (entry.name.size() != name.size() || std::memcmp(entry.name.data(), name.data(), name.size()) != 0) {
        entry.name.assign(name);
        UpperCase(name, entry.upper);
    }
    return entry.upper;
}

void UpperNames::Prefetch(const GoodsTable& table, int i) const {
    // The records lie 31 KB apart, each name at the head of its record: reach for the size of a name
    // further ahead, and for the bytes of a nearer name, whose size that reach brought in earlier.
    if (i + 2 * kPrefetchAhead < table.itemCount()) {
        __builtin_prefetch(&table[i + 2 * kPrefetchAhead].name);
    }
    if (i + kPrefetchAhead >= table.itemCount() || entries_.empty()) {
        return;
    }
    const ShortText& name = table[i + kPrefetchAhead].name;
    const Entry& entry = entries_[static_cast<size_t>(i + kPrefetchAhead)];
    for (size_t at = 0; at < name.size(); at += kCacheLine) {
        __builtin_prefetch(name.data() + at);
        __builtin_prefetch(entry.name.data() + std::min(at, entry.name.size()));
        __builtin_prefetch(entry.upper.data() + std::min(at, entry.upper.size()));
    }
}

std::string_view UpperNames::Text(std::string_view text) {
    UpperCase(text, text_);
    return text_;
}

namespace {

std::optional<int> FindIn(const GoodsTable& table, std::string_view wanted, int from, int to, UpperNames& names) {
    for (int i = from; i < to; ++i) {
        names.Prefetch(table, i);
        const std::string_view name = names.Of(table, i);
        if (!name.empty() && ::memmem(name.data(), name.size(), wanted.data(), wanted.size()) != nullptr) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<int> FindPosition(const GoodsTable& table, std::string_view text, UpperNames& names) {
    if (text.empty()) {
        return std::nullopt;
    }
    return FindIn(table, names.Text(text), 0, table.itemCount(), names);
}

std::optional<int> FindNextPosition(const GoodsTable& table, std::string_view text, int after, UpperNames& names) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::string_view wanted = names.Text(text);
    const int start = std::clamp(after + 1, 0, table.itemCount());
    if (const std::optional<int> found = FindIn(table, wanted, start, table.itemCount(), names)) {
        return found;
    }
    return FindIn(table, wanted, 0, start, names);
}
