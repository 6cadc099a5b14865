#include "toolkit/TextCodec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace toolkit {

namespace {

// Windows-1251 holds ASCII below 0x80 and the Cyrillic alphabet А..я in order from 0xC0;
// the 64 bytes in between are listed here. The one byte the code page leaves unassigned,
// 0x98, stands for U+0098 so that every byte of a list file survives a round trip.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
constexpr int kUpperHalfStart = 0x80;
constexpr int kCyrillicStart = 0xC0;
constexpr unsigned kCyrillicA = 0x0410;

// The listed characters sorted by code, for the way back.
using ReverseEntry = std::pair<char16_t, uint8_t>;
const std::array<ReverseEntry, 64>& ReverseTable() {
    static const std::array<ReverseEntry, 64> table = [] {
        std::array<ReverseEntry, 64> entries{};
        for (size_t i = 0; i < kUpperHalf.size(); ++i) {
            entries[i] = {kUpperHalf[i], static_cast<uint8_t>(kUpperHalfStart + i)};
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }();
    return table;
}

std::optional<uint8_t> ToByte(char16_t unit) {
    if (unit < kUpperHalfStart) {
        return static_cast<uint8_t>(unit);
    }
    if (unit >= kCyrillicA && unit < kCyrillicA + 64) {
        return static_cast<uint8_t>(kCyrillicStart + (unit - kCyrillicA));
    }
    const auto& table = ReverseTable();
    const auto it = std::lower_bound(table.begin(), table.end(), ReverseEntry{unit, 0});
    if (it == table.end() || it->first != unit) {
        return std::nullopt;
    }
    return it->second;
}

} // namespace

// Our own table rather than a shared converter: a converter keeps an error flag across calls,
// and one unencodable text would then fail every later conversion.
QString FromCp1251(std::string_view bytes) {
    const size_t size = bytes.size();
    QString text(static_cast<qsizetype>(size), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
    // ASCII and А..я convert by one branch-free step the compiler can vectorise; the bytes
    // in between, rare in names, are looked up afterwards.
    unsigned between = 0;
    for (size_t i = 0; i < size; ++i) {
        const unsigned byte = in[i];
        const unsigned quarter = byte >> 6;
        out[i] = static_cast<char16_t>(byte + (quarter == 3 ? kCyrillicA - kCyrillicStart : 0u));
        between |= quarter == 2 ? 1u : 0u;
    }
    if (between) {
        for (size_t i = 0; i < size; ++i) {
            if ((in[i] & 0xC0) == kUpperHalfStart) {
                out[i] = kUpperHalf[in[i] - kUpperHalfStart];
            }
        }
    }
    return text;
}

std::optional<std::string> ToCp1251(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (QChar unit : text) {
        // Surrogates never match an entry, so characters beyond the BMP are refused too.
        const std::optional<uint8_t> byte = ToByte(unit.unicode());
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

bool FitsCp1251(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar unit) { return ToByte(unit.unicode()).has_value(); });
}

} // namespace toolkit
