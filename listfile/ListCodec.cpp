#include "listfile/ListCodec.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype kIntSize = 4;
// Sales, month start and the two line counts.
constexpr qsizetype kPositionFigures = (kDays + 3) * kIntSize;
// An empty name and no lines.
constexpr qsizetype kSmallestPosition = kIntSize + 1 + kPositionFigures;
// Reading a large file is bound by memory: each text field asks for the 64-byte lines of one field
// this far ahead (measured best at 4 to 8 KiB on the largest list).
constexpr qsizetype kFetchAhead = 4096;
constexpr int kFetchLines = (4 + kMaxTextBytes + 1 + 63) / 64;

qsizetype TextFieldSize(const ShortText& text) {
    return kIntSize + static_cast<qsizetype>(text.size()) + 1;
}

bool LineCountFits(int32_t count) {
    return count >= 0 && count <= kMaxLines;
}

// Every text fits a field: a text holds at most 255 bytes.
qsizetype LinesSize(const std::array<nakladnye, kMaxLines>& lines, int32_t count) {
    qsizetype size = 0;
    for (int j = 0; j < count; ++j) {
        size += TextFieldSize(lines[j].number) + kIntSize + TextFieldSize(lines[j].note);
    }
    return size;
}

// Builds the file in a chunk and hands each full chunk on; the first failure sticks.
class ChunkWriter {
public:
    ChunkWriter(std::span<char> chunk, const std::function<bool(QByteArrayView)>& write)
        : begin_(chunk.data()), at_(chunk.data()), end_(chunk.data() + chunk.size()), write_(write) {}

    ListError Error() const { return error_; }
    bool Flush() {
        if (error_ == ListError::None && at_ != begin_ && !write_(QByteArrayView(begin_, at_ - begin_))) {
            error_ = ListError::WriteFailed;
        }
        at_ = begin_;
        return error_ == ListError::None;
    }
    // Makes room for `size` more bytes, handing on what the chunk holds when they would not fit.
    bool Room(qsizetype size) { return (error_ == ListError::None && end_ - at_ >= size) || Flush(); }
    // Only after Room.
    void Int(int32_t value) {
        qToLittleEndian(value, at_);
        at_ += kIntSize;
    }
    // A zero byte would end the text early when the file is read; it is looked for here, while the
    // text is being copied anyway, rather than in a pass of its own over every text.
    bool Text(const ShortText& text) {
        if (std::memchr(text.data(), 0, text.size()) != nullptr) {
            error_ = ListError::TextHasZeroByte;
            return false;
        }
        if (!Room(TextFieldSize(text))) {
            return false;
        }
        Int(static_cast<int32_t>(text.size() + 1));
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
        *at_++ = '\0';
        return true;
    }
    bool Lines(const std::array<nakladnye, kMaxLines>& lines, int32_t count) {
        for (int j = 0; j < count; ++j) {
            if (!Text(lines[j].number) || !Room(kIntSize)) {
                return false;
            }
            Int(lines[j].quantity);
            if (!Text(lines[j].note)) {
                return false;
            }
        }
        return true;
    }
    bool Position(const zemb& item) {
        if (!Text(item.name) || !Room(kPositionFigures)) {
            return false;
        }
        for (int32_t sold : item.sales) {
            Int(sold);
        }
        Int(item.monthStart);
        Int(item.receiptCount);
        Int(item.dispatchCount);
        return Lines(item.receipts, item.receiptCount) && Lines(item.dispatches, item.dispatchCount);
    }

private:
    char* begin_;
    char* at_;
    char* end_;
    const std::function<bool(QByteArrayView)>& write_;
    ListError error_ = ListError::None;
};

// Makes a record empty, every line included: after a failed read, lines beyond the counts may still hold
// what the record held before.
void EmptyWhole(zemb& item) {
    for (int j = 0; j < kMaxLines; ++j) {
        MakeEmpty(item.receipts[j]);
        MakeEmpty(item.dispatches[j]);
    }
    item.receiptCount = 0;
    item.dispatchCount = 0;
    MakeEmpty(item);
}

// Reads fields from the bytes of a file; the first failure sticks and stops every later read.
// Without a place to store them, the fields are only checked.
class Reader {
public:
    explicit Reader(QByteArrayView bytes)
        : begin_(bytes.data()), at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    qsizetype Remaining() const { return end_ - at_; }
    ListError Error() const { return error_; }
    // Where the refused field starts, or the first byte past the last position.
    qsizetype FailedAt() const { return failedAt_; }

    // `back` steps from the reading place to the start of the field the fault is in.
    bool Fail(ListError error, qsizetype back = 0) {
        error_ = error;
        failedAt_ = at_ - begin_ - back;
        return false;
    }
    bool Int(int32_t& value) {
        if (Remaining() < kIntSize) {
            return Fail(ListError::UnexpectedEnd);
        }
        value = qFromLittleEndian<int32_t>(at_);
        at_ += kIntSize;
        return true;
    }
    bool Skip(qsizetype size) {
        if (Remaining() < size) {
            return Fail(ListError::UnexpectedEnd);
        }
        at_ += size;
        return true;
    }
    bool Count(int32_t& value, int32_t max, ListError outOfRange) {
        if (!Int(value)) {
            return false;
        }
        return (value >= 0 && value <= max) || Fail(outOfRange, kIntSize);
    }
    // The text is the bytes before the first zero byte of the field.
    bool Text(ShortText* text) {
        // Where the next fields lie is known only once this one is read, so the memory ahead is asked for
        // early: a whole text field's worth of it, far enough ahead to arrive in time. Fetching never faults,
        // even past the end.
        for (int line = 0; line < kFetchLines; ++line) {
            __builtin_prefetch(at_ + kFetchAhead + 64 * line);
        }
        int32_t length = 0;
        if (!Int(length)) {
            return false;
        }
        if (length < 1 || length > kMaxTextField) {
            return Fail(ListError::TextLengthOutOfRange, kIntSize);
        }
        if (Remaining() < length) {
            return Fail(ListError::UnexpectedEnd, kIntSize);
        }
        if (text == nullptr) {
            // Every file the program writes ends a text field with its zero byte.
            if (at_[length - 1] != '\0' && std::memchr(at_, 0, static_cast<size_t>(length)) == nullptr) {
                return Fail(ListError::MissingZeroByte, kIntSize);
            }
        } else {
            // Most texts are short, where a plain scan beats memchr's setting up.
            const char* zero = length <= 32
                                   ? std::find(at_, at_ + length, '\0')
                                   : static_cast<const char*>(std::memchr(at_, 0, static_cast<size_t>(length)));
            if (zero == nullptr || zero == at_ + length) {
                return Fail(ListError::MissingZeroByte, kIntSize);
            }
            // The length was checked above, so the text fits whole.
            text->assign(at_, zero);
        }
        at_ += length;
        return true;
    }
    bool CheckPosition() {
        int32_t receipts = 0;
        int32_t dispatches = 0;
        if (!Text(nullptr) || !Skip((kDays + 1) * kIntSize) ||
            !Count(receipts, kMaxLines, ListError::LineCountOutOfRange) ||
            !Count(dispatches, kMaxLines, ListError::LineCountOutOfRange)) {
            return false;
        }
        for (int j = 0; j < receipts + dispatches; ++j) {
            if (!Text(nullptr) || !Skip(kIntSize) || !Text(nullptr)) {
                return false;
            }
        }
        return true;
    }
    // Lines beyond the new count that the record used before are emptied.
    bool FillLines(std::array<nakladnye, kMaxLines>& lines, int32_t count, int32_t before) {
        for (int j = 0; j < count; ++j) {
            if (!Text(&lines[j].number) || !Int(lines[j].quantity) || !Text(&lines[j].note)) {
                return false;
            }
        }
        for (int j = count; j < before; ++j) {
            MakeEmpty(lines[j]);
        }
        return true;
    }
    // A record beyond the old list (`inUse` false) is empty: it is only written, so that its pages are not
    // first read in as zero pages and then faulted in again for writing.
    bool FillPosition(zemb& item, bool inUse) {
        const int32_t receiptsBefore = inUse ? item.receiptCount : 0;
        const int32_t dispatchesBefore = inUse ? item.dispatchCount : 0;
        if (!Text(&item.name)) {
            return false;
        }
        for (int32_t& sold : item.sales) {
            if (!Int(sold)) {
                return false;
            }
        }
        return Int(item.monthStart) && Count(item.receiptCount, kMaxLines, ListError::LineCountOutOfRange) &&
               Count(item.dispatchCount, kMaxLines, ListError::LineCountOutOfRange) &&
               FillLines(item.receipts, item.receiptCount, receiptsBefore) &&
               FillLines(item.dispatches, item.dispatchCount, dispatchesBefore);
    }

    bool End() { return Remaining() == 0 || Fail(ListError::TrailingBytes); }

private:
    const char* begin_;
    const char* at_;
    const char* end_;
    ListError error_ = ListError::None;
    qsizetype failedAt_ = -1;
};

// Checks the whole file without storing anything; `failedAt` is where the refused field starts.
ListError CheckList(QByteArrayView bytes, int32_t& count, qsizetype* failedAt = nullptr) {
    Reader reader(bytes);
    const auto refused = [&] {
        if (failedAt != nullptr) {
            *failedAt = reader.FailedAt();
        }
        return reader.Error();
    };
    if (!reader.Count(count, kMaxItems, ListError::CountOutOfRange)) {
        return refused();
    }
    // A count the remaining bytes cannot hold is refused before anything else is read.
    if (reader.Remaining() < count * kSmallestPosition) {
        reader.Fail(ListError::UnexpectedEnd, kIntSize);
        return refused();
    }
    for (int i = 0; i < count; ++i) {
        if (!reader.CheckPosition()) {
            return refused();
        }
    }
    return reader.End() ? ListError::None : refused();
}

// Reads the whole file into the table, stopping at the first fault; `reached` counts the records written to.
ListError FillList(QByteArrayView bytes, GoodsTable& into, int32_t& count, int32_t& reached) {
    Reader reader(bytes);
    reached = 0;
    if (!reader.Count(count, kMaxItems, ListError::CountOutOfRange)) {
        return reader.Error();
    }
    if (reader.Remaining() < count * kSmallestPosition) {
        return ListError::UnexpectedEnd;
    }
    const int32_t before = into.itemCount();
    const GoodsTable::Warmer warmer(into, count, bytes.size());
    for (int i = 0; i < count; ++i) {
        reached = i + 1;
        if (!reader.FillPosition(into[i], i < before)) {
            return reader.Error();
        }
    }
    return reader.Remaining() == 0 ? ListError::None : ListError::TrailingBytes;
}

} // namespace

ListError CheckCounts(const GoodsTable& table) {
    // The table keeps its own count in range; the line counts are the records' own fields.
    for (int i = 0; i < table.itemCount(); ++i) {
        if (!LineCountFits(table[i].receiptCount) || !LineCountFits(table[i].dispatchCount)) {
            return ListError::TableOutOfRange;
        }
    }
    return ListError::None;
}

ListError MeasureList(const GoodsTable& table, qsizetype& size) {
    if (const ListError error = CheckCounts(table); error != ListError::None) {
        return error;
    }
    size = kIntSize;
    for (int i = 0; i < table.itemCount(); ++i) {
        const zemb& item = table[i];
        size += TextFieldSize(item.name) + kPositionFigures + LinesSize(item.receipts, item.receiptCount) +
                LinesSize(item.dispatches, item.dispatchCount);
    }
    return ListError::None;
}

ListError StreamList(const GoodsTable& table, std::span<char> chunk, const std::function<bool(QByteArrayView)>& write) {
    Q_ASSERT(chunk.size() >= static_cast<size_t>(kMinEncodeChunk));
    ChunkWriter writer(chunk, write);
    if (!writer.Room(kIntSize)) {
        return writer.Error();
    }
    writer.Int(table.itemCount());
    for (int i = 0; i < table.itemCount(); ++i) {
        if (!writer.Position(table[i])) {
            return writer.Error();
        }
    }
    writer.Flush();
    return writer.Error();
}

EncodedList EncodeList(const GoodsTable& table) {
    qsizetype size = 0;
    if (const ListError error = MeasureList(table, size); error != ListError::None) {
        return {QByteArray(), error};
    }
    // The whole file is one chunk, handed over once it is complete.
    QByteArray bytes(std::max(size, kMinEncodeChunk), Qt::Uninitialized);
    qsizetype handed = 0;
    const ListError error = StreamList(table, std::span<char>(bytes.data(), static_cast<size_t>(bytes.size())),
                                       [&handed](QByteArrayView piece) {
                                           handed += piece.size();
                                           return true;
                                       });
    if (error != ListError::None) {
        return {QByteArray(), error};
    }
    Q_ASSERT(handed == size);
    bytes.resize(size);
    return {std::move(bytes), ListError::None};
}

ListError DecodeList(QByteArrayView bytes, GoodsTable& into) {
    const int32_t before = into.itemCount();
    int32_t count = 0;
    if (!bytes.isEmpty()) {
        // An empty list can be given back at any moment, so a file read into one needs no check of its own
        // first: the reading stops at the first fault and empties what it wrote.
        if (before > 0) {
            if (const ListError error = CheckList(bytes, count); error != ListError::None) {
                return error;
            }
        }
        int32_t reached = 0;
        if (const ListError error = FillList(bytes, into, count, reached); error != ListError::None) {
            for (int i = 0; i < std::max(before, reached); ++i) {
                EmptyWhole(into[i]);
            }
            into.SetItemCount(0);
            // A file that was checked whole and now fails was changed by another program meanwhile; the old
            // list cannot come back, so the table is left an empty one.
            return before > 0 ? ListError::ChangedWhileRead : error;
        }
    }
    for (int i = count; i < before; ++i) {
        EmptyWhole(into[i]);
    }
    into.SetItemCount(count);
    return ListError::None;
}

ListError FindListFault(QByteArrayView bytes, qsizetype& failedAt) {
    failedAt = -1;
    int32_t count = 0;
    return bytes.isEmpty() ? ListError::None : CheckList(bytes, count, &failedAt);
}

DecodedList DecodeList(QByteArrayView bytes) {
    auto table = std::make_unique<GoodsTable>();
    if (const ListError error = DecodeList(bytes, *table); error != ListError::None) {
        return {nullptr, error};
    }
    return {std::move(table), ListError::None};
}
