#pragma once

#include "ledger/GoodsTable.h"

#include <QByteArray>

// The goods list as a spreadsheet reads it: UTF-8, CRLF after every record, a header row, then one record per
// position: its number, name, the five figures of the main window's goods list (a zero written as 0) and its
// sales on days 1 to 31. A field holding a comma, a semicolon, a quote or a line break is quoted, its quotes
// doubled; the semicolon too, since spreadsheets in a Russian locale split on it.
QByteArray EncodeListCsv(const GoodsTable& table);
