#pragma once

#include "ledger/GoodsTable.h"
#include "listfile/ListError.h"
#include "listfile/SafeWrite.h"

#include <QByteArray>
#include <QString>

// The two forms a spreadsheet reads the list in.
enum class CsvForm {
    // UTF-8 without a byte-order mark, "," between fields: what the command line writes.
    Plain,
    // UTF-8 with a byte-order mark, ";" between fields: a spreadsheet in a Russian locale takes a file without
    // the mark for its Windows code page, and splits fields on ";" where the decimal separator is a comma.
    Excel,
};

// The goods list as a spreadsheet reads it: CRLF after every record, a header row, then one record per
// position: its number, name, the five figures of the main window's goods list (a zero written as 0) and its
// sales on days 1 to 31. A field holding a comma, a semicolon, a quote or a line break is quoted, its quotes
// doubled, in both forms, so either form reads back with either separator.
QByteArray EncodeListCsv(const GoodsTable& table, CsvForm form = CsvForm::Plain);

// The headers of the columns the import reads back: the name, the opening quantity and the days ("1" .. "31").
inline constexpr const char* kCsvNameHeader = "Наименование";
inline constexpr const char* kCsvOpeningHeader = "Ост.на месяц";

// Writes the list as CSV through the list file's safe write: a complete, synced new file or none at all.
ListError SaveListCsv(const QString& path, const GoodsTable& table, CsvForm form,
                      DiskCalls& disk = DiskCalls::System());
