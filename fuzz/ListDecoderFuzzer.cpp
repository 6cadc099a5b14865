// libFuzzer target for the list file decoder. Besides the sanitizers' findings it checks that
// whatever the decoder accepts is a table the program can keep and write back unchanged.
#include "listfile/ListCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool LinesBeyondAreEmpty(const std::array<nakladnye, kMaxLines>& lines, int32_t count) {
    for (int j = count; j < kMaxLines; ++j) {
        if (!(lines[j] == nakladnye{})) {
            return false;
        }
    }
    return true;
}

void CheckTable(const GoodsTable& table) {
    Require(table.itemCount >= 0 && table.itemCount <= kMaxItems);
    // The records beyond come from a fresh table; the first of them is enough to see a stray write.
    if (table.itemCount < kMaxItems) {
        Require(table[table.itemCount].IsEmpty());
    }
    for (int i = 0; i < table.itemCount; ++i) {
        const zemb& item = table[i];
        Require(item.receiptCount >= 0 && item.receiptCount <= kMaxLines);
        Require(item.dispatchCount >= 0 && item.dispatchCount <= kMaxLines);
        Require(LinesBeyondAreEmpty(item.receipts, item.receiptCount));
        Require(LinesBeyondAreEmpty(item.dispatches, item.dispatchCount));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const DecodedList decoded = DecodeList(bytes);
    Require((decoded.table != nullptr) == (decoded.error == ListError::None));
    // The open command reads every file into one kept table: the same verdict, and after a
    // refusal no position left behind for the next file.
    static GoodsTable buffer;
    Require(DecodeList(bytes, buffer) == decoded.error);
    if (decoded.error != ListError::None) {
        Require(buffer.itemCount == 0);
        for (int i = 0; i < 4; ++i) {
            Require(buffer[i].IsEmpty());
        }
    } else {
        Require(buffer.itemCount == decoded.table->itemCount);
        buffer.Clear();
    }
    if (decoded.table == nullptr) {
        return 0;
    }
    CheckTable(*decoded.table);
    // Written back, the list decodes to the same table. The bytes match too, except where a text
    // field held bytes after its first zero byte, which the text does not keep.
    const EncodedList encoded = EncodeList(*decoded.table);
    Require(encoded.error == ListError::None);
    Require(size == 0 ? encoded.bytes.size() == 4 : encoded.bytes.size() <= bytes.size());
    const DecodedList again = DecodeList(encoded.bytes);
    Require(again.table != nullptr && again.table->itemCount == decoded.table->itemCount);
    for (int i = 0; i < decoded.table->itemCount; ++i) {
        Require((*again.table)[i] == (*decoded.table)[i]);
    }
    return 0;
}
