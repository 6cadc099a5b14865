#include "listfile/ListCsv.h"

#include "listfile/ListFile.h"
#include "toolkit/TextCodec.h"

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

// Writes records into memory the caller has made room in: kMaxRecord bytes for each record.
class CsvWriter {
public:
    CsvWriter(char* out, char separator) : begin_(out), out_(out), separator_(separator) {}

    qsizetype Written() const { return out_ - begin_; }

    void Raw(std::string_view bytes) {
        std::memcpy(out_, bytes.data(), bytes.size());
        out_ += bytes.size();
    }
    void Separator() { *out_++ = separator_; }
    void EndRecord() { Raw("\r\n"); }
    void Number(int32_t value) { out_ = std::to_chars(out_, out_ + 11, value).ptr; }
    // A text already in UTF-8 (the headers).
    void Utf8(std::string_view text) { Raw(text); }
    // A Windows-1251 name, quoted when a spreadsheet would split it.
    void Name(std::string_view text) {
        const auto& table = ByteTable();
        bool quoted = false;
        for (const char c : text) {
            quoted = quoted || table[static_cast<uint8_t>(c)].splits;
        }
        if (quoted) {
            *out_++ = '"';
        }
        for (const char c : text) {
            if (c == '"') {
                *out_++ = '"';
            }
            const ByteEntry& entry = table[static_cast<uint8_t>(c)];
            std::memcpy(out_, &entry.utf8, sizeof entry.utf8);
            out_ += entry.size;
        }
        if (quoted) {
            *out_++ = '"';
        }
    }

private:
    char* begin_;
    char* out_;
    char separator_;
};

// Positions first .. last - 1 as records into `out`; the bytes written.
qsizetype WriteRecords(char* out, const GoodsTable& table, int first, int last, char separator) {
    CsvWriter writer(out, separator);
    for (int i = first; i < last; ++i) {
        const zemb& item = table[i];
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
    return writer.Written();
}

// A long list is encoded in parts side by side: the export writes about a megabyte, and encoding it on one core
// takes longer than writing it to disk. Each part reads the table only and writes a region of its own, at the
// place its records could take at most; the parts are then moved together.
constexpr int kRowsPerPart = 256;
constexpr int kMaxParts = 4;

} // namespace

QByteArray EncodeListCsv(const GoodsTable& table, CsvForm form) {
    const char separator = form == CsvForm::Excel ? ';' : ',';
    const int count = table.itemCount();
    // The header row, in the room of one record, then the records.
    QByteArray out(kMaxRecord * (qsizetype{count} + 1), Qt::Uninitialized);
    CsvWriter header(out.data(), separator);
    if (form == CsvForm::Excel) {
        header.Raw(kBom);
    }
    header.Utf8("№");
    for (const char* name : {kCsvNameHeader, "В наличии", kCsvOpeningHeader, "Продано", "Получено", "Отписано"}) {
        header.Separator();
        header.Utf8(name);
    }
    for (int d = 1; d <= kDays; ++d) {
        header.Separator();
        header.Number(d);
    }
    header.EndRecord();

    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int parts = std::clamp(std::min(count / kRowsPerPart, cores), 1, kMaxParts);
    const auto bound = [count, parts](int part) { return static_cast<int>(int64_t{count} * part / parts); };
    const auto region = [&out](int first) { return out.data() + kMaxRecord * (qsizetype{first} + 1); };
    std::vector<qsizetype> written(static_cast<size_t>(parts));
    {
        std::vector<std::jthread> helpers;
        for (int part = 1; part < parts; ++part) {
            helpers.emplace_back([&, part] {
                written[static_cast<size_t>(part)] =
                    WriteRecords(region(bound(part)), table, bound(part), bound(part + 1), separator);
            });
        }
        written[0] = WriteRecords(region(0), table, 0, bound(1), separator);
    }
    char* end = out.data() + header.Written();
    for (int part = 0; part < parts; ++part) {
        std::memmove(end, region(bound(part)), static_cast<size_t>(written[static_cast<size_t>(part)]));
        end += written[static_cast<size_t>(part)];
    }
    out.truncate(end - out.data());
    return out;
}

ListError SaveListCsv(const QString& path, const GoodsTable& table, CsvForm form, DiskCalls& disk) {
    return SaveFileSafely(path, EncodeListCsv(table, form), disk);
}
