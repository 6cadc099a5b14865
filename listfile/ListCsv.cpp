#include "listfile/ListCsv.h"

#include "listfile/ListFile.h"
#include "toolkit/TextCodec.h"

#include <QSaveFile>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
// The longest record: a number of four digits, a name of 255 characters of three UTF-8 bytes each (a quote,
// doubled, takes two) between its quotes, the figures and days at 11 characters each, the separators and CRLF.
constexpr qsizetype kMaxRecord = 4 + (2 + 3 * kMaxTextBytes) + (5 + kDays) * 11 + (6 + kDays) + 2;

// Each Windows-1251 byte as UTF-8 (at most three bytes), made once from the program's own code page table,
// so a name is converted byte by byte straight into the output.
struct Utf8Byte {
    std::array<char, 3> bytes{};
    uint8_t size = 0;
};
const std::array<Utf8Byte, 256>& Utf8Table() {
    static const std::array<Utf8Byte, 256> table = [] {
        std::array<Utf8Byte, 256> entries{};
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QByteArray utf8 = toolkit::FromCp1251(std::string_view(&byte, 1)).toUtf8();
            entries[b].size = static_cast<uint8_t>(utf8.size());
            std::memcpy(entries[b].bytes.data(), utf8.constData(), static_cast<size_t>(utf8.size()));
        }
        return entries;
    }();
    return table;
}

bool NeedsQuotes(std::string_view text) {
    return text.find_first_of(",;\"\r\n") != std::string_view::npos;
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
        const auto& table = Utf8Table();
        const bool quoted = NeedsQuotes(text);
        char* out = out_.data() + at_;
        if (quoted) {
            *out++ = '"';
        }
        for (const char c : text) {
            const auto byte = static_cast<uint8_t>(c);
            if (byte < 0x80) {
                if (c == '"') {
                    *out++ = '"';
                }
                *out++ = c;
            } else {
                const Utf8Byte& utf8 = table[byte];
                std::memcpy(out, utf8.bytes.data(), 3);
                out += utf8.size;
            }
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

} // namespace

QByteArray EncodeListCsv(const GoodsTable& table, CsvForm form) {
    QByteArray out;
    CsvWriter writer(out, form == CsvForm::Excel ? ';' : ',');
    writer.Reserve(kMaxRecord * (table.itemCount + 1));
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
    for (int i = 0; i < table.itemCount; ++i) {
        const zemb& item = table[i];
        writer.Reserve(kMaxRecord);
        writer.Number(i + 1);
        writer.Separator();
        writer.Name(item.name);
        for (const int32_t figure :
             {InStock(item), item.monthStart, item.SoldTotal(), ReceivedTotal(item), DispatchedTotal(item)}) {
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
    return out;
}

ListError SaveListCsv(const QString& path, const GoodsTable& table, CsvForm form) {
    QSaveFile file(path);
    return SaveListCsv(file, table, form);
}

ListError SaveListCsv(QSaveFile& file, const GoodsTable& table, CsvForm form) {
    return SaveFileSafely(file, EncodeListCsv(table, form));
}
