#pragma once

#include "toolkit/PrintedTable.h"

#include <QString>

class GoodsTable;

// The goods list on paper, for the month's stock count: its file name in every page's header, the columns of
// the main window's goods list, every position in use with its figures as the list shows them (a zero figure
// as an empty cell) and the column totals. The table must outlive the pages.
toolkit::PrintedTable StockSheet(const GoodsTable& table, const QString& listPath);
