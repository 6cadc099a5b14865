#pragma once

#include "ledger/GoodsTable.h"
#include "listfile/ListError.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <memory>

// The list file: the positions in use, little-endian int32 fields, texts stored as
// L = bytes + 1, the bytes and one zero byte. No header, no padding, nothing after the last position.
inline constexpr int32_t kMaxTextField = kMaxTextBytes + 1;
// The largest file a list can make: 1500 positions, every line in use, every text 255 bytes.
inline constexpr qsizetype kMaxListFileSize =
    4 + qsizetype{kMaxItems} *
            ((4 + kMaxTextField) + (kDays + 3) * 4 + 2 * kMaxLines * ((4 + kMaxTextField) + 4 + (4 + kMaxTextField)));

struct EncodedList {
    QByteArray bytes;
    ListError error = ListError::None;
};

// A complete new table, or no table and the reason.
struct DecodedList {
    std::unique_ptr<GoodsTable> table;
    ListError error = ListError::None;
};

// Refuses, rather than shortens, a text over 255 bytes.
EncodedList EncodeList(const GoodsTable& table);
// A zero-length file is an empty list.
DecodedList DecodeList(QByteArrayView bytes);
// The same into a table that holds no positions, so that no fresh table has to be built:
// on success it holds the whole list, on failure no positions again.
ListError DecodeList(QByteArrayView bytes, GoodsTable& into);
