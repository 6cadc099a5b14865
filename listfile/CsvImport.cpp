#include "listfile/CsvImport.h"

#include "listfile/ListCsv.h"
#include "toolkit/TextCodec.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One field of a record as it stands in the text: quotes taken off, doubled quotes still doubled.
struct Field {
    QStringView raw;
    bool doubledQuotes = false;
};

struct Record {
    std::vector<Field> fields;
    bool badQuotes = false;
    // The row's number in the file, from 1.
    int number = 0;

    bool Blank() const {
        return std::all_of(fields.begin(), fields.end(), [](const Field& f) { return f.raw.isEmpty(); });
    }
};

QString Text(const Field& field) {
    QString text = field.raw.toString();
    if (field.doubledQuotes) {
        text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    return text;
}

// Reads the text one record at a time, as RFC 4180 has it.
class CsvReader {
public:
    CsvReader(QStringView text, char16_t separator) : text_(text), separator_(separator) {}

    bool AtEnd() const { return at_ >= text_.size(); }

    // The next record into `record`; false at the end of the text.
    bool Next(Record& record) {
        if (AtEnd()) {
            return false;
        }
        record.fields.clear();
        record.badQuotes = false;
        record.number = ++number_;
        const qsizetype n = text_.size();
        const char16_t* text = text_.utf16();
        while (true) {
            Field field;
            if (at_ < n && text[at_] == u'"') {
                const qsizetype begin = ++at_;
                qsizetype end = n;
                while (at_ < n) {
                    if (text[at_] == u'"') {
                        if (at_ + 1 < n && text[at_ + 1] == u'"') {
                            field.doubledQuotes = true;
                            at_ += 2;
                            continue;
                        }
                        end = at_++;
                        break;
                    }
                    ++at_;
                }
                if (end == n) {
                    // Never closed: the rest of the text was taken for the field.
                    record.badQuotes = true;
                }
                field.raw = text_.sliced(begin, end - begin);
                // Anything between the closing quote and the end of the field is not CSV.
                while (at_ < n && text[at_] != separator_ && text[at_] != u'\r' && text[at_] != u'\n') {
                    record.badQuotes = true;
                    ++at_;
                }
            } else {
                const qsizetype begin = at_;
                while (at_ < n && text[at_] != separator_ && text[at_] != u'\r' && text[at_] != u'\n') {
                    ++at_;
                }
                field.raw = text_.sliced(begin, at_ - begin);
            }
            record.fields.push_back(field);
            if (at_ < n && text[at_] == separator_) {
                ++at_;
                continue;
            }
            if (at_ < n && text[at_] == u'\r') {
                ++at_;
            }
            if (at_ < n && text[at_] == u'\n') {
                ++at_;
            }
            return true;
        }
    }

private:
    QStringView text_;
    char16_t separator_;
    qsizetype at_ = 0;
    int number_ = 0;
};

// The separator that splits the first rows most alike: the most rows with the same number of fields, more than
// one; on a tie the one that gives more fields, then tab before ";" before ",". A file of one column gets ",".
char DetectSeparator(QStringView text) {
    constexpr int kRowsLooked = 20;
    char best = ',';
    int bestAgreeing = 0;
    int bestFields = 0;
    for (const char candidate : {'\t', ';', ','}) {
        CsvReader reader(text, static_cast<char16_t>(candidate));
        Record record;
        std::vector<int> counts;
        while (static_cast<int>(counts.size()) < kRowsLooked && reader.Next(record)) {
            if (!record.Blank()) {
                counts.push_back(static_cast<int>(record.fields.size()));
            }
        }
        int agreeing = 0;
        int fields = 0;
        for (const int count : counts) {
            const int same = static_cast<int>(std::count(counts.begin(), counts.end(), count));
            if (count > 1 && (same > agreeing || (same == agreeing && count > fields))) {
                agreeing = same;
                fields = count;
            }
        }
        if (agreeing > bestAgreeing || (agreeing == bestAgreeing && agreeing > 0 && fields > bestFields)) {
            best = candidate;
            bestAgreeing = agreeing;
            bestFields = fields;
        }
    }
    return best;
}

enum class NumberStatus { Number, Empty, NotANumber };

// A whole number in 32 bits with an optional sign, blanks around it allowed; nothing else (no decimal
// comma, no digit groups): a figure the list would hold other than as typed is refused.
NumberStatus ParseNumber(QStringView field, int32_t& value) {
    const QStringView text = field.trimmed();
    if (text.isEmpty()) {
        value = 0;
        return NumberStatus::Empty;
    }
    qsizetype i = 0;
    const bool negative = text[0] == u'-';
    if (text[0] == u'-' || text[0] == u'+') {
        ++i;
    }
    if (i == text.size()) {
        return NumberStatus::NotANumber;
    }
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            return NumberStatus::NotANumber;
        }
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > int64_t{INT32_MAX} + 1) {
            return NumberStatus::NotANumber;
        }
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT32_MAX) {
        return NumberStatus::NotANumber;
    }
    value = static_cast<int32_t>(signedValue);
    return NumberStatus::Number;
}

// Which field holds the name, the opening quantity and each day; -1 for a column the file has not.
struct Columns {
    int name = 0;
    int opening = 1;
    std::array<int, kDays> days{};
    // Fields beyond these are refused as too many, unless the columns were taken by name.
    int used = 2 + kDays;
    bool byName = false;

    Columns() {
        for (int d = 0; d < kDays; ++d) {
            days[d] = 2 + d;
        }
    }
};

Columns ColumnsByName(const Record& header) {
    Columns columns;
    columns.byName = true;
    columns.name = -1;
    columns.opening = -1;
    columns.days.fill(-1);
    const QString name = QString::fromUtf8(kCsvNameHeader);
    const QString opening = QString::fromUtf8(kCsvOpeningHeader);
    // The first column of each header counts.
    for (int i = static_cast<int>(header.fields.size()) - 1; i >= 0; --i) {
        const QString text = Text(header.fields[i]).trimmed();
        if (text == name) {
            columns.name = i;
        } else if (text == opening) {
            columns.opening = i;
        } else {
            int32_t day = 0;
            if (ParseNumber(text, day) == NumberStatus::Number && day >= 1 && day <= kDays &&
                text == QString::number(day)) {
                columns.days[day - 1] = i;
            }
        }
    }
    return columns;
}

bool NamesTheNameColumn(const Record& record) {
    const QString name = QString::fromUtf8(kCsvNameHeader);
    return std::any_of(record.fields.begin(), record.fields.end(),
                       [&](const Field& f) { return Text(f).trimmed() == name; });
}

// Words in the figure columns and not one number there: the columns' headers, in order. A figure the list cannot
// take ("1,5", "9999999999") holds no letter, so a first row of data with such a figure is refused, not skipped.
bool IsPositionalHeader(const Record& record) {
    bool words = false;
    for (size_t i = 1; i < record.fields.size(); ++i) {
        int32_t value = 0;
        if (ParseNumber(record.fields[i].raw, value) == NumberStatus::Number) {
            return false;
        }
        const QStringView field = record.fields[i].raw;
        words = words || std::any_of(field.begin(), field.end(), [](QChar c) { return c.isLetter(); });
    }
    return words;
}

bool HasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

QStringView FieldAt(const Record& record, int index) {
    return index >= 0 && index < static_cast<int>(record.fields.size()) ? record.fields[index].raw : QStringView();
}

// Everything but the room in the list.
void Judge(const Record& record, const Columns& columns, ImportRow& row) {
    row.record = record.number;
    if (columns.name >= 0 && columns.name < static_cast<int>(record.fields.size())) {
        row.name = Text(record.fields[columns.name]);
    }
    if (record.badQuotes) {
        row.verdict = ImportVerdict::BadQuotes;
        return;
    }
    if (HasControlCharacter(row.name)) {
        row.verdict = ImportVerdict::NameHasControlCharacter;
        return;
    }
    std::optional<std::string> stored = toolkit::ToCp1251(row.name);
    if (!stored) {
        row.verdict = ImportVerdict::NameOutsideCodePage;
        return;
    }
    if (stored->size() > size_t{kMaxTextBytes}) {
        row.verdict = ImportVerdict::NameTooLong;
        return;
    }
    const auto figure = [&](int column, int index, int32_t& value) {
        const QStringView field = FieldAt(record, index);
        if (ParseNumber(field, value) == NumberStatus::NotANumber) {
            row.verdict = ImportVerdict::BadNumber;
            row.column = column;
            row.text = Text(record.fields[index]);
            return false;
        }
        return true;
    };
    if (!figure(kOpeningColumn, columns.opening, row.monthStart)) {
        return;
    }
    for (int d = 0; d < kDays; ++d) {
        if (!figure(d + 1, columns.days[d], row.sales[d])) {
            return;
        }
    }
    if (!columns.byName) {
        for (size_t i = static_cast<size_t>(columns.used); i < record.fields.size(); ++i) {
            if (!record.fields[i].raw.trimmed().isEmpty()) {
                row.verdict = ImportVerdict::TooManyColumns;
                return;
            }
        }
    }
    row.stored = std::move(*stored);
    row.verdict = ImportVerdict::Add;
}

CsvImport Refused(ImportError error) {
    CsvImport import;
    import.error = error;
    return import;
}

} // namespace

CsvImport ParseCsvImport(QByteArrayView bytes, int room) {
    if (bytes.size() > kMaxImportBytes) {
        return Refused(ImportError::TooLarge);
    }
    if (bytes.contains('\0')) {
        return Refused(ImportError::NotText);
    }
    CsvImport import;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        import.byteOrderMark = true;
        text = QString::fromUtf8(bytes.sliced(3));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bytes);
        if (utf8.hasError()) {
            import.encoding = CsvEncoding::Windows1251;
            text = toolkit::FromCp1251(std::string_view(bytes.data(), static_cast<size_t>(bytes.size())));
        }
    }
    import.separator = DetectSeparator(text);
    CsvReader reader(text, static_cast<char16_t>(import.separator));
    Record record;
    Columns columns;
    bool first = true;
    int added = 0;
    while (reader.Next(record)) {
        if (record.Blank() && !record.badQuotes) {
            continue;
        }
        if (static_cast<int>(import.rows.size()) == kMaxImportRows) {
            return Refused(ImportError::TooLarge);
        }
        ImportRow& row = import.rows.emplace_back();
        if (first) {
            first = false;
            if (NamesTheNameColumn(record) || IsPositionalHeader(record)) {
                import.header = true;
                if (NamesTheNameColumn(record)) {
                    columns = ColumnsByName(record);
                    import.byName = true;
                }
                row.record = record.number;
                row.verdict = ImportVerdict::Header;
                row.name = columns.name >= 0 ? Text(record.fields[columns.name]) : QString();
                continue;
            }
        }
        Judge(record, columns, row);
        if (row.verdict == ImportVerdict::Add) {
            if (added < room) {
                ++added;
            } else {
                row.verdict = ImportVerdict::ListFull;
                row.stored.clear();
            }
        }
    }
    if (import.rows.size() == (import.header ? 1u : 0u)) {
        return Refused(ImportError::Empty);
    }
    import.adding = added;
    return import;
}

CsvImport ReadCsvImport(const QString& path, int room) {
    // O_NONBLOCK: a pipe or a device under the chosen name must not hold the program up; only a regular file is
    // read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Refused(ImportError::CannotOpen);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Refused(ImportError::CannotOpen);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return Refused(ImportError::CannotOpen);
    }
    if (status.st_size > kMaxImportBytes) {
        return Refused(ImportError::TooLarge);
    }
    // A file that grew past the limit since is refused by the parser.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Refused(ImportError::CannotRead);
    }
    return ParseCsvImport(bytes, room);
}

std::vector<zemb> ImportedPositions(const CsvImport& import) {
    std::vector<zemb> records(static_cast<size_t>(import.adding));
    auto record = records.begin();
    for (const ImportRow& row : import.rows) {
        if (row.verdict != ImportVerdict::Add) {
            continue;
        }
        record->name = row.stored;
        record->monthStart = row.monthStart;
        record->sales = row.sales;
        ++record;
    }
    return records;
}
