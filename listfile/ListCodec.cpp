#include "listfile/ListCodec.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr qsizetype kIntSize = 4;
// Sales, month start and the two line counts.
constexpr qsizetype kPositionFigures = (kDays + 3) * kIntSize;
// An empty name and no lines.
constexpr qsizetype kSmallestPosition = kIntSize + 1 + kPositionFigures;

qsizetype TextFieldSize(const std::string& text) {
    return kIntSize + static_cast<qsizetype>(text.size()) + 1;
}

bool LineCountFits(int32_t count) {
    return count >= 0 && count <= kMaxLines;
}

// Adds the size of the lines in use and keeps the longest text seen.
qsizetype LinesSize(const std::array<nakladnye, kMaxLines>& lines, int32_t count, size_t& longest) {
    qsizetype size = 0;
    for (int j = 0; j < count; ++j) {
        size += TextFieldSize(lines[j].number) + kIntSize + TextFieldSize(lines[j].note);
        longest = std::max({longest, lines[j].number.size(), lines[j].note.size()});
    }
    return size;
}

// The exact size of the file, or an error when the table cannot be written as it stands.
ListError MeasureList(const GoodsTable& table, qsizetype& size) {
    if (table.itemCount < 0 || table.itemCount > kMaxItems) {
        return ListError::TableOutOfRange;
    }
    size = kIntSize;
    size_t longest = 0;
    for (int i = 0; i < table.itemCount; ++i) {
        const zemb& item = table[i];
        if (!LineCountFits(item.receiptCount) || !LineCountFits(item.dispatchCount)) {
            return ListError::TableOutOfRange;
        }
        size += TextFieldSize(item.name) + kPositionFigures;
        longest = std::max(longest, item.name.size());
        size += LinesSize(item.receipts, item.receiptCount, longest);
        size += LinesSize(item.dispatches, item.dispatchCount, longest);
    }
    return longest > kMaxTextBytes ? ListError::TextTooLong : ListError::None;
}

// Writes into a buffer already sized to the whole file.
class Writer {
public:
    explicit Writer(char* out) : out_(out) {}

    void Int(int32_t value) {
        qToLittleEndian(value, out_);
        out_ += kIntSize;
    }
    void Text(const std::string& text) {
        Int(static_cast<int32_t>(text.size() + 1));
        std::memcpy(out_, text.data(), text.size());
        out_ += text.size();
        *out_++ = '\0';
    }
    void Lines(const std::array<nakladnye, kMaxLines>& lines, int32_t count) {
        for (int j = 0; j < count; ++j) {
            Text(lines[j].number);
            Int(lines[j].quantity);
            Text(lines[j].note);
        }
    }
    const char* Position() const { return out_; }

private:
    char* out_;
};

// Reads fields from the bytes of a file; the first failure sticks and stops every later read.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    qsizetype Remaining() const { return end_ - at_; }
    ListError Error() const { return error_; }

    bool Fail(ListError error) {
        error_ = error;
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
    bool Count(int32_t& value, int32_t max, ListError outOfRange) {
        if (!Int(value)) {
            return false;
        }
        return (value >= 0 && value <= max) || Fail(outOfRange);
    }
    // The text is the bytes before the first zero byte of the field.
    bool Text(std::string& text) {
        int32_t length = 0;
        if (!Int(length)) {
            return false;
        }
        if (length < 1 || length > kMaxTextField) {
            return Fail(ListError::TextLengthOutOfRange);
        }
        if (Remaining() < length) {
            return Fail(ListError::UnexpectedEnd);
        }
        // Most texts are short, where a plain scan beats memchr's setting up.
        const char* zero = length <= 32 ? std::find(at_, at_ + length, '\0')
                                        : static_cast<const char*>(std::memchr(at_, 0, static_cast<size_t>(length)));
        if (zero == nullptr || zero == at_ + length) {
            return Fail(ListError::MissingZeroByte);
        }
        text.assign(at_, zero);
        at_ += length;
        return true;
    }
    bool Lines(std::array<nakladnye, kMaxLines>& lines, int32_t count) {
        for (int j = 0; j < count; ++j) {
            if (!Text(lines[j].number) || !Int(lines[j].quantity) || !Text(lines[j].note)) {
                return false;
            }
        }
        return true;
    }
    bool Position(zemb& item) {
        if (!Text(item.name)) {
            return false;
        }
        for (int32_t& sold : item.sales) {
            if (!Int(sold)) {
                return false;
            }
        }
        return Int(item.monthStart) && Count(item.receiptCount, kMaxLines, ListError::LineCountOutOfRange) &&
               Count(item.dispatchCount, kMaxLines, ListError::LineCountOutOfRange) &&
               Lines(item.receipts, item.receiptCount) && Lines(item.dispatches, item.dispatchCount);
    }

private:
    const char* at_;
    const char* end_;
    ListError error_ = ListError::None;
};

} // namespace

EncodedList EncodeList(const GoodsTable& table) {
    qsizetype size = 0;
    if (const ListError error = MeasureList(table, size); error != ListError::None) {
        return {QByteArray(), error};
    }
    QByteArray bytes(size, Qt::Uninitialized);
    Writer writer(bytes.data());
    writer.Int(table.itemCount);
    for (int i = 0; i < table.itemCount; ++i) {
        const zemb& item = table[i];
        writer.Text(item.name);
        for (int32_t sold : item.sales) {
            writer.Int(sold);
        }
        writer.Int(item.monthStart);
        writer.Int(item.receiptCount);
        writer.Int(item.dispatchCount);
        writer.Lines(item.receipts, item.receiptCount);
        writer.Lines(item.dispatches, item.dispatchCount);
    }
    Q_ASSERT(writer.Position() == bytes.constData() + bytes.size());
    return {std::move(bytes), ListError::None};
}

ListError DecodeList(QByteArrayView bytes, GoodsTable& into) {
    Q_ASSERT(into.itemCount == 0);
    if (bytes.isEmpty()) {
        return ListError::None;
    }
    Reader reader(bytes);
    int32_t count = 0;
    if (!reader.Count(count, kMaxItems, ListError::CountOutOfRange)) {
        return reader.Error();
    }
    // A count the remaining bytes cannot hold is refused before anything is written.
    if (reader.Remaining() < count * kSmallestPosition) {
        return ListError::UnexpectedEnd;
    }
    for (int i = 0; i < count; ++i) {
        // Counted before it is read, so that a failure clears what was written.
        into.itemCount = i + 1;
        if (!reader.Position(into[i])) {
            into.Clear();
            return reader.Error();
        }
    }
    if (reader.Remaining() != 0) {
        into.Clear();
        return ListError::TrailingBytes;
    }
    into.itemCount = count;
    return ListError::None;
}

DecodedList DecodeList(QByteArrayView bytes) {
    auto table = std::make_unique<GoodsTable>();
    if (const ListError error = DecodeList(bytes, *table); error != ListError::None) {
        return {nullptr, error};
    }
    return {std::move(table), ListError::None};
}
