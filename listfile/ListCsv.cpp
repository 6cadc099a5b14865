#include "listfile/ListCsv.h"

#include "listfile/ListFile.h"
#include "toolkit/TextCodec.h"

#include <QSaveFile>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
// The longest record: a number of four digits, a name of 255 characters of three UTF-8 bytes each (a quote,
// doubled, takes two) between its quotes, the figures and days at 11 characters each, the separators and CRLF.
// A name's last character is stored with four bytes.
constexpr qsizetype kMaxRecord = 4 + (2 + 3 * kMaxTextBytes + 1) + (5 + kDays) * 11 + (6 + kDays) + 2;

// Each Windows-1251 byte as UTF-8 (at most three bytes, stored four at a time), and whether a spreadsheet would
// split a field at it; made once from the program's own code page table, so a name is converted byte by byte
// straight into the output.
struct ByteEntry {
    uint32_t utf8 = 0;
    uint8_t size = 0;
    bool splits = false;
};
const std::array<ByteEntry, 256>& ByteTable() {
    static const std::array<ByteEntry, 256> table = [] {
        std::array<ByteEntry, 256> entries{};
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QByteArray utf8 = toolkit::FromCp1251(std::string_view(&byte, 1)).toUtf8();
            entries[b].size = static_cast<uint8_t>(utf8.size());
            std::memcpy(&entries[b].utf8, utf8.constData(), static_cast<size_t>(utf8.size()));
            entries[b].splits = std::string_view(",;\"\r\n").find(byte) != std::string_view::npos;
        }
        return entries;
    }();
    return table;
}

class CsvWriter {
public:
    CsvWriter(QByteArray& out, char separator) : out_(out), separator_(separator) {}

    // Makes room for one more record; Done() cuts the bytes back to those written.
    void Reserve(qsizetype bytes) {
        if (out_.size() - at_ < bytes) {
            out_.resize(std::max(out_.size() * 2, at_ + bytes));
        }
    }
    void Raw(std::string_view bytes) {
        std::memcpy(out_.data() + at_, bytes.data(), bytes.size());
        at_ += static_cast<qsizetype>(bytes.size());
    }
    void Separator() { out_.data()[at_++] = separator_; }
    void EndRecord() { Raw("\r\n"); }
    void Number(int32_t value) {
        char* begin = out_.data() + at_;
        at_ += std::to_chars(begin, begin + 11, value).ptr - begin;
    }
    // A text already in UTF-8 (the headers).
    void Utf8(std::string_view text) { Raw(text); }
    // A Windows-1251 name, quoted when a spreadsheet would split it.
    void Name(std::string_view text) {
        const auto& table = ByteTable();
        bool quoted = false;
        for (const char c : text) {
            quoted = quoted || table[static_cast<uint8_t>(c)].splits;
        }
        char* out = out_.data() + at_;
        if (quoted) {
            *out++ = '"';
        }
        for (const char c : text) {
            if (c == '"') {
                *out++ = '"';
            }
            const ByteEntry& entry = table[static_cast<uint8_t>(c)];
            std::memcpy(out, &entry.utf8, sizeof entry.utf8);
            out += entry.size;
        }
        if (quoted) {
            *out++ = '"';
        }
        at_ = out - out_.data();
    }
    void Done() { out_.resize(at_); }

private:
    QByteArray& out_;
    char separator_;
    qsizetype at_ = 0;
};

// Positions first .. last - 1 as records, after what `out` holds.
void AppendRecords(QByteArray& out, const GoodsTable& table, int first, int last, char separator) {
    CsvWriter writer(out, separator);
    writer.Reserve(kMaxRecord * (last - first));
    for (int i = first; i < last; ++i) {
        const zemb& item = table[i];
        writer.Reserve(kMaxRecord);
        writer.Number(i + 1);
        writer.Separator();
        writer.Name(item.name);
        // Each sum once: the lines of a full record span its 31 KB, and InStock would sum them again.
        const int32_t sold = item.SoldTotal();
        const int32_t received = ReceivedTotal(item);
        const int32_t dispatched = DispatchedTotal(item);
        const int32_t inStock = WrappingSub(WrappingSub(WrappingAdd(item.monthStart, received), dispatched), sold);
        for (const int32_t figure : {inStock, item.monthStart, sold, received, dispatched}) {
            writer.Separator();
            writer.Number(figure);
        }
        for (const int32_t sale : item.sales) {
            writer.Separator();
            writer.Number(sale);
        }
        writer.EndRecord();
    }
    writer.Done();
}

// A long list is encoded in parts side by side: the export writes about a megabyte, and encoding it on one core
// takes longer than writing it to disk. Each part reads the table only.
constexpr int kRowsPerPart = 256;
constexpr int kMaxParts = 4;

} // namespace

QByteArray EncodeListCsv(const GoodsTable& table, CsvForm form) {
    const char separator = form == CsvForm::Excel ? ';' : ',';
    QByteArray out;
    {
        CsvWriter writer(out, separator);
        writer.Reserve(kMaxRecord);
        if (form == CsvForm::Excel) {
            writer.Raw(kBom);
        }
        writer.Utf8("№");
        for (const char* header : {kCsvNameHeader, "В наличии", kCsvOpeningHeader, "Продано", "Получено", "Отписано"}) {
            writer.Separator();
            writer.Utf8(header);
        }
        for (int d = 1; d <= kDays; ++d) {
            writer.Separator();
            writer.Number(d);
        }
        writer.EndRecord();
        writer.Done();
    }
    const int count = table.itemCount();
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int parts = std::clamp(std::min(count / kRowsPerPart, cores), 1, kMaxParts);
    std::vector<QByteArray> pieces(static_cast<size_t>(parts));
    {
        std::vector<std::jthread> helpers;
        const auto bound = [count, parts](int part) { return static_cast<int>(int64_t{count} * part / parts); };
        for (int part = 1; part < parts; ++part) {
            helpers.emplace_back([&table, &pieces, part, bound, separator] {
                AppendRecords(pieces[static_cast<size_t>(part)], table, bound(part), bound(part + 1), separator);
            });
        }
        AppendRecords(pieces[0], table, 0, bound(1), separator);
    }
    qsizetype size = out.size();
    for (const QByteArray& piece : pieces) {
        size += piece.size();
    }
    out.reserve(size);
    for (const QByteArray& piece : pieces) {
        out.append(piece);
    }
    return out;
}

ListError SaveListCsv(const QString& path, const GoodsTable& table, CsvForm form) {
    QSaveFile file(path);
    return SaveListCsv(file, table, form);
}

ListError SaveListCsv(QSaveFile& file, const GoodsTable& table, CsvForm form) {
    return SaveFileSafely(file, EncodeListCsv(table, form));
}
