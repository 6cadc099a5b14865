#pragma once

#include "ledger/GoodsTable.h"
#include "listfile/ListError.h"

#include <QString>

#include <vector>

// The plain-text file sorting leaves in the working directory: the sorted names, one a line.
inline constexpr const char* kSortFileName = "Spisok.xls";

// Puts the positions in use in alphabetical order of their names, ignoring letter case (Russian collation
// whatever the system's locale), and writes the sorted names to `path`, each followed by CR LF, as the bytes
// they are stored in. Names that compare equal keep their order, so sorting a sorted list moves nothing.
// When the file cannot be written completely, in any way, the table is left as it was, the old file stays, and
// the error comes back.
ListError SortPositions(GoodsTable& table, const QString& path = QString::fromLatin1(kSortFileName));
// The same, telling the order it applied: order[i] is the slot of the position that moved into place i.
ListError SortPositions(GoodsTable& table, const QString& path, std::vector<int>& order);

// Moves the positions in use so that place i holds the position that was at order[i] (a permutation of the
// positions in use). Each record is written once.
void ApplyOrder(GoodsTable& table, const std::vector<int>& order);
