// Structure-aware libFuzzer target for the list file: the fuzzer's bytes build a list (positions, figures,
// lines, texts of every length up to the longest, line counts at and past their limits), which is encoded,
// decoded and checked to come back exactly; then the valid encoding is changed at one of its field
// boundaries (cut there, a count or length set to a value at or past its limit, bytes put in or taken out)
// and decoded again, where it must be refused for the right reason and leave the list it was decoded over
// as it was, or be a list that is written back the same.
//
// The field boundaries come from a walk over the table that follows the file layout on its own, not from
// the encoder, so the two check each other.
#include "MaxLength.h"
#include "listfile/ListCodec.h"

#include <QtEndian>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

enum class Field { Count, TextLength, Figure, LineCount };

struct Boundary {
    qsizetype offset;
    Field field;
};

// Every field's start in the file of `table`, in file order, and the end of the file.
std::vector<Boundary> Boundaries(const GoodsTable& table, qsizetype& end) {
    std::vector<Boundary> fields{{0, Field::Count}};
    qsizetype at = 4;
    auto text = [&](const ShortText& t) {
        fields.push_back({at, Field::TextLength});
        at += 4 + static_cast<qsizetype>(t.size()) + 1;
    };
    auto figure = [&](Field field) {
        fields.push_back({at, field});
        at += 4;
    };
    for (int i = 0; i < table.itemCount(); ++i) {
        const zemb& item = table[i];
        text(item.name);
        for (int d = 0; d < kDays + 1; ++d) {
            figure(Field::Figure);
        }
        figure(Field::LineCount);
        figure(Field::LineCount);
        for (const auto* lines : {&item.receipts, &item.dispatches}) {
            const int32_t count = lines == &item.receipts ? item.receiptCount : item.dispatchCount;
            for (int j = 0; j < count; ++j) {
                text((*lines)[j].number);
                figure(Field::Figure);
                text((*lines)[j].note);
            }
        }
    }
    end = at;
    return fields;
}

ShortText MakeText(FuzzedDataProvider& in, bool zeroFree) {
    std::string bytes = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(0, kMaxTextBytes));
    if (zeroFree) {
        for (char& c : bytes) {
            c = c == '\0' ? 'z' : c;
        }
    }
    return ShortText(bytes);
}

// A line count, now and then one past either end.
int32_t MakeLineCount(FuzzedDataProvider& in) {
    const uint8_t pick = in.ConsumeIntegral<uint8_t>();
    if (pick == 255) {
        return kMaxLines + 1;
    }
    if (pick == 254) {
        return -1;
    }
    return pick % (kMaxLines + 1);
}

// A few positions mostly; the most a list holds, or one fewer, only for those very counts (the fuzzer finds them
// from the comparison): a full table costs a thousand times more to build, write, read and compare, and runs of
// 0x00 or 0xFF bytes, which mutations make all the time, must not bring it.
int32_t MakeItemCount(FuzzedDataProvider& in) {
    const uint16_t pick = in.ConsumeIntegral<uint16_t>();
    if (pick == kMaxItems || pick == kMaxItems - 1) {
        return pick;
    }
    return pick % 8;
}

// Builds the list into `table` (empty before); false when one of its line counts is past its limit.
bool Build(FuzzedDataProvider& in, GoodsTable& table, bool& zeroInText) {
    const bool zeroFree = in.ConsumeIntegralInRange<int>(0, 15) != 0;
    table.SetItemCount(MakeItemCount(in));
    bool countsFit = true;
    zeroInText = false;
    auto text = [&](ShortText& t) {
        t = MakeText(in, zeroFree);
        zeroInText = zeroInText || std::memchr(t.data(), 0, t.size()) != nullptr;
    };
    for (int i = 0; i < table.itemCount() && in.remaining_bytes() > 0; ++i) {
        zemb& item = table[i];
        text(item.name);
        for (int32_t& sold : item.sales) {
            sold = in.ConsumeIntegral<int32_t>();
        }
        item.monthStart = in.ConsumeIntegral<int32_t>();
        item.receiptCount = MakeLineCount(in);
        item.dispatchCount = MakeLineCount(in);
        for (auto* lines : {&item.receipts, &item.dispatches}) {
            const int32_t count = lines == &item.receipts ? item.receiptCount : item.dispatchCount;
            countsFit = countsFit && count >= 0 && count <= kMaxLines;
            for (int j = 0; j < std::min(count, kMaxLines); ++j) {
                nakladnye& line = (*lines)[j];
                text(line.number);
                line.quantity = in.ConsumeIntegral<int32_t>();
                text(line.note);
            }
        }
    }
    return countsFit;
}

bool SameList(const GoodsTable& a, const GoodsTable& b) {
    if (a.itemCount() != b.itemCount()) {
        return false;
    }
    for (int i = 0; i < a.itemCount(); ++i) {
        if (!(a[i] == b[i])) {
            return false;
        }
    }
    return true;
}

void SetInt(QByteArray& bytes, qsizetype offset, int32_t value) {
    qToLittleEndian(value, bytes.data() + offset);
}

int32_t IntAt(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<int32_t>(bytes.constData() + offset);
}

// Values a count or a length is set to: each limit, one past it, the extremes, and any.
int32_t EdgeValue(FuzzedDataProvider& in) {
    static constexpr std::array<int32_t, 12> kEdges = {0,
                                                       1,
                                                       kMaxLines,
                                                       kMaxLines + 1,
                                                       kMaxTextField,
                                                       kMaxTextField + 1,
                                                       kMaxItems,
                                                       kMaxItems + 1,
                                                       -1,
                                                       std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max(),
                                                       2};
    const size_t pick = in.ConsumeIntegralInRange<size_t>(0, kEdges.size());
    return pick < kEdges.size() ? kEdges[pick] : in.ConsumeIntegral<int32_t>();
}

// Changes the valid encoding at one field boundary and decodes it over the list it came from.
void Mutate(FuzzedDataProvider& in, const QByteArray& valid, const GoodsTable& original, GoodsTable& decoded,
            GoodsTable& reread) {
    qsizetype end = 0;
    const std::vector<Boundary> fields = Boundaries(original, end);
    Require(end == valid.size());
    const Boundary at = fields[in.ConsumeIntegralInRange<size_t>(0, fields.size() - 1)];
    QByteArray bytes = valid;
    ListError expected = ListError::None;
    bool exact = false;
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0: {
        // Cut at the boundary, or a byte either side of it: only the empty file is a list.
        const qsizetype cut = std::clamp<qsizetype>(at.offset + in.ConsumeIntegralInRange<int>(-1, 1), 0, end - 1);
        bytes.truncate(cut);
        expected = cut == 0 ? ListError::None : ListError::UnexpectedEnd;
        exact = true;
        break;
    }
    case 1: {
        const int32_t value = EdgeValue(in);
        const int32_t was = IntAt(bytes, at.offset);
        SetInt(bytes, at.offset, value);
        if (value == was) {
            expected = ListError::None;
            exact = true;
        } else if (at.field == Field::Count) {
            // Fewer positions leave bytes after the last one; more run past the end.
            expected = value < 0 || value > kMaxItems ? ListError::CountOutOfRange
                       : value < was                  ? ListError::TrailingBytes
                                                      : ListError::UnexpectedEnd;
            exact = true;
        } else if (at.field == Field::LineCount && (value < 0 || value > kMaxLines)) {
            expected = ListError::LineCountOutOfRange;
            exact = true;
        } else if (at.field == Field::TextLength && (value < 1 || value > kMaxTextField)) {
            expected = ListError::TextLengthOutOfRange;
            exact = true;
        }
        break;
    }
    case 2: {
        const std::string extra = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(1, 8));
        bytes.insert(at.offset, extra.data(), static_cast<qsizetype>(extra.size()));
        break;
    }
    case 3: {
        // The field taken out: four bytes, or a whole text field.
        const qsizetype length = at.field == Field::TextLength ? 4 + IntAt(bytes, at.offset) : 4;
        bytes.remove(at.offset, length);
        break;
    }
    default: {
        // Anything after the last position.
        const std::string extra = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(1, 8));
        bytes.append(extra.data(), static_cast<qsizetype>(extra.size()));
        expected = bytes.size() == valid.size() ? ListError::None : ListError::TrailingBytes;
        exact = true;
        break;
    }
    }
    // Read into an empty table first, as the program reads into the empty list at start-up: a list read over
    // a longer one gives the memory of the rest back, and taking it again each time would cost the fuzzer most
    // of its time.
    reread.Clear();
    const ListError error = DecodeList(bytes, reread);
    if (exact) {
        Require(error == expected);
    }
    if (error != ListError::None) {
        Require(reread.itemCount() == 0 && reread[0].IsEmpty());
        // All or nothing: read over the list, it is refused the same and the list is as it was.
        Require(DecodeList(bytes, decoded) == error);
        Require(SameList(decoded, original));
        return;
    }
    // Accepted: it is a list that is written back as it was read, but for bytes after a zero in a text.
    const EncodedList again = EncodeList(reread);
    Require(again.error == ListError::None);
    Require(bytes.isEmpty() ? again.bytes.size() == 4 : again.bytes.size() <= bytes.size());
    decoded.Clear();
    Require(DecodeList(again.bytes, decoded) == ListError::None);
    Require(SameList(decoded, reread));
}

} // namespace

// Long enough for a few positions with every line in use and every text at its longest.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return fuzzing::DefaultMaxLength(argc, argv, "-max_len=131072");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept from input to input, as the program keeps its one table: 1500 fresh records would cost more
    // than the work on them.
    static GoodsTable table;
    static GoodsTable decoded;
    static GoodsTable reread;
    table.Clear();
    decoded.Clear();
    FuzzedDataProvider in(data, size);
    bool zeroInText = false;
    const bool countsFit = Build(in, table, zeroInText);

    const EncodedList encoded = EncodeList(table);
    qsizetype measured = 0;
    if (!countsFit) {
        Require(encoded.error == ListError::TableOutOfRange && encoded.bytes.isEmpty());
        Require(MeasureList(table, measured) == ListError::TableOutOfRange);
        return 0;
    }
    if (zeroInText) {
        Require(encoded.error == ListError::TextHasZeroByte && encoded.bytes.isEmpty());
        return 0;
    }
    Require(encoded.error == ListError::None);
    Require(MeasureList(table, measured) == ListError::None && measured == encoded.bytes.size());

    // Exactly the same list comes back, and is written the same.
    Require(DecodeList(encoded.bytes, decoded) == ListError::None);
    Require(SameList(decoded, table));
    for (int i = decoded.itemCount(); i < std::min(decoded.itemCount() + 1, kMaxItems); ++i) {
        Require(decoded[i].IsEmpty());
    }
    Require(EncodeList(decoded).bytes == encoded.bytes);

    Mutate(in, encoded.bytes, table, decoded, reread);
    return 0;
}
