// libFuzzer target for the list file decoder. Besides the sanitizers' findings it checks that
// whatever the decoder accepts is a table the program can keep and write back unchanged, and that
// a refused file leaves the table as the open command needs it: no positions at all.
//
// Every input is decoded into the same kept table, as the open command reads every file into
// the one table kept for it: a fresh 1500-record table per input would cost more than the decoding.
#include "MaxLength.h"
#include "listfile/ListCodec.h"

#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

const zemb& EmptyRecord() {
    static const zemb empty;
    return empty;
}

bool LinesBeyondAreEmpty(const std::array<nakladnye, kMaxLines>& lines, int32_t count) {
    static const nakladnye empty;
    return std::all_of(lines.begin() + count, lines.end(), [](const nakladnye& line) { return line == empty; });
}

// Records the decoder may have written: none beyond the count the file declares, and none that the bytes
// cannot reach, since a position block takes at least 141 bytes (an empty name, the figures, no lines).
// Those and the first record after them are enough to see a stray write, at a cost that grows with the input.
int RecordsToCheck(const uint8_t* data, size_t size) {
    constexpr size_t kSmallestPosition = 4 + 1 + (kDays + 3) * 4;
    if (size < 4) {
        return 1;
    }
    const int64_t declared = qFromLittleEndian<int32_t>(data);
    const int64_t reachable = static_cast<int64_t>((size - 4) / kSmallestPosition) + 1;
    return static_cast<int>(std::clamp<int64_t>(std::min(declared, reachable), 0, kMaxItems - 1)) + 1;
}

void CheckRefused(const GoodsTable& table, int records) {
    Require(table.itemCount() == 0);
    for (int i = 0; i < records; ++i) {
        Require(table[i] == EmptyRecord());
    }
}

void CheckAccepted(const GoodsTable& table, int records) {
    Require(table.itemCount() >= 0 && table.itemCount() <= kMaxItems);
    for (int i = 0; i < table.itemCount(); ++i) {
        const zemb& item = table[i];
        Require(item.receiptCount >= 0 && item.receiptCount <= kMaxLines);
        Require(item.dispatchCount >= 0 && item.dispatchCount <= kMaxLines);
        Require(LinesBeyondAreEmpty(item.receipts, item.receiptCount));
        Require(LinesBeyondAreEmpty(item.dispatches, item.dispatchCount));
    }
    for (int i = table.itemCount(); i < records; ++i) {
        Require(table[i] == EmptyRecord());
    }
}

} // namespace

// Inputs as long as four positions with every line in use and every text at its longest.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return fuzzing::DefaultMaxLength(argc, argv, "-max_len=131072");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GoodsTable table;
    static GoodsTable again;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int records = RecordsToCheck(data, size);
    if (DecodeList(bytes, table) != ListError::None) {
        CheckRefused(table, records);
        return 0;
    }
    CheckAccepted(table, records);
    // Written back, the list decodes to the same table. The bytes match too, except where a text
    // field held bytes after its first zero byte, which the text does not keep.
    const EncodedList encoded = EncodeList(table);
    Require(encoded.error == ListError::None);
    Require(size == 0 ? encoded.bytes.size() == 4 : encoded.bytes.size() <= bytes.size());
    Require(DecodeList(encoded.bytes, again) == ListError::None);
    Require(again.itemCount() == table.itemCount());
    for (int i = 0; i < table.itemCount(); ++i) {
        Require(again[i] == table[i]);
    }
    table.Clear();
    again.Clear();
    return 0;
}
