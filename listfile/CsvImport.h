#pragma once

#include "ledger/GoodsTable.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Reading a spreadsheet's CSV into new positions: every row of the file with what it would add to the list or
// why it cannot, all worked out before the list is touched.
//
// The text is UTF-8 (with or without a byte-order mark) or Windows-1251: a file that is valid UTF-8 is taken as
// UTF-8. Fields are separated by ",", ";" or a tab, whichever splits the first rows into the same number of
// fields, and quoted as RFC 4180 has it (a quoted field may hold separators, line breaks and doubled quotes).
// Records end with CRLF, LF or CR; a row with no text in any field is skipped.
//
// Columns: the name, then optionally the opening quantity, then optionally the sales of days 1 to 31. A first
// row that names the column "Наименование" is a header and maps the columns by their headers instead: the
// name, "Ост.на месяц" and "1" .. "31", as the export writes them; columns with other headers are left out.
// A first row whose figure columns hold words but not one number is a header too, with the columns in order.
// An empty figure is 0. A name may be empty, as a list file's may: a row with anything in it is a position.

// What becomes of one row.
enum class ImportVerdict {
    Add,
    // The first row, read as the columns' headers.
    Header,
    // A control character (U+0000 to U+001F, U+007F), a line break of a quoted name for one.
    NameHasControlCharacter,
    // A character the list's code page, Windows-1251, does not have.
    NameOutsideCodePage,
    NameTooLong,
    // A figure that is not a whole number from -2147483648 to 2147483647; `column` and `text` say which.
    BadNumber,
    // Text in a column beyond the 31st day, in a file without a header.
    TooManyColumns,
    // A quote never closed, or text after a closing quote.
    BadQuotes,
    // A valid row beyond the room left in the list (1500 positions).
    ListFull,
};

// The column a figure came from: 0 the opening quantity, 1 .. 31 the day.
inline constexpr int kOpeningColumn = 0;

struct ImportRow {
    // The row's number in the file as a spreadsheet numbers its rows, the first row 1, blank rows counted.
    int record = 0;
    ImportVerdict verdict = ImportVerdict::Add;
    // The name as the file holds it.
    QString name;
    // For BadNumber: the column and the field as the file holds it.
    int column = kOpeningColumn;
    QString text;
    // For Add: the name in Windows-1251 and the figures.
    std::string stored;
    int32_t monthStart = 0;
    std::array<int32_t, kDays> sales{};
};

enum class CsvEncoding { Utf8, Windows1251 };

enum class ImportError {
    None,
    CannotOpen,
    CannotRead,
    // Larger than kMaxImportBytes or with more than kMaxImportRows rows that are not blank.
    TooLarge,
    // A zero byte: a binary file, or text in a wide encoding.
    NotText,
    // No row to add or refuse: no bytes, blank rows only, or a header alone.
    Empty,
};

// Far beyond any list (1500 positions), small enough that the preview of every row stays quick.
inline constexpr qsizetype kMaxImportBytes = qsizetype{16} << 20;
inline constexpr int kMaxImportRows = 10000;

struct CsvImport {
    ImportError error = ImportError::None;
    CsvEncoding encoding = CsvEncoding::Utf8;
    bool byteOrderMark = false;
    char separator = ',';
    bool header = false;
    // The header named the columns, so they were taken by name.
    bool byName = false;
    // Every row that is not blank, in file order.
    std::vector<ImportRow> rows;
    // How many of them are Add.
    int adding = 0;
};

// Reads the CSV for a list with `room` positions free: the first `room` valid rows are Add, later valid rows
// ListFull.
CsvImport ParseCsvImport(QByteArrayView bytes, int room);
// The same from a file; only a regular file is read.
CsvImport ReadCsvImport(const QString& path, int room);

// The rows marked Add as new positions, in order: each its name, opening quantity and sales, and no lines. The
// change layer appends them behind the last position as one change.
std::vector<zemb> ImportedPositions(const CsvImport& import);
