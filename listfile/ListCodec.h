#pragma once

#include "ledger/GoodsTable.h"
#include "listfile/ListError.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

// The list file: the positions in use, little-endian int32 fields, texts stored as
// L = bytes + 1, the bytes and one zero byte. No header, no padding, nothing after the last position.
inline constexpr int32_t kMaxTextField = kMaxTextBytes + 1;
// The largest file a list can make: 1500 positions, every line in use, every text 255 bytes.
inline constexpr qsizetype kMaxListFileSize =
    4 + qsizetype{kMaxItems} *
            ((4 + kMaxTextField) + (kDays + 3) * 4 + 2 * kMaxLines * ((4 + kMaxTextField) + 4 + (4 + kMaxTextField)));
// The smallest piece StreamList can build: the largest single field, a text of 255 bytes with its length.
inline constexpr qsizetype kMinEncodeChunk = 4 + kMaxTextField;

struct [[nodiscard]] EncodedList {
    QByteArray bytes;
    ListError error = ListError::None;
};

// A complete new table, or no table and the reason.
struct [[nodiscard]] DecodedList {
    std::unique_ptr<GoodsTable> table;
    ListError error = ListError::None;
};

// TableOutOfRange when a line count of a position in use is out of range: every
// other table can be written (StreamList may still find a text it cannot write whole).
ListError CheckCounts(const GoodsTable& table);
// The exact size of the table's file, or why CheckCounts refuses it.
ListError MeasureList(const GoodsTable& table, qsizetype& size);
// Encodes a table that CheckCounts accepted, building the file piece by piece in `chunk` (at least
// kMinEncodeChunk bytes) and handing each piece to `write` in order. Stops at the first write that fails
// (WriteFailed) or at a text holding a zero byte, which the file could not give back whole (TextHasZeroByte).
ListError StreamList(const GoodsTable& table, std::span<char> chunk, const std::function<bool(QByteArrayView)>& write);
// The whole file in memory; refuses, rather than shortens, what MeasureList and StreamList refuse.
EncodedList EncodeList(const GoodsTable& table);

// A zero-length file is an empty list.
DecodedList DecodeList(QByteArrayView bytes);
// Why the bytes are not a list, and where: `failedAt` is the offset of the field that is refused (the first
// byte past the last position for bytes that follow it), -1 for a list.
ListError FindListFault(QByteArrayView bytes, qsizetype& failedAt);
// Replaces the list in `into` by the file's, all or nothing: a refused file leaves `into` exactly as it
// was (a list in use is kept by checking the whole file before the table is touched). Records the new list
// does not reach are left empty; their pages stay with the table for the next list.
ListError DecodeList(QByteArrayView bytes, GoodsTable& into);
