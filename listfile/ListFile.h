#pragma once

#include "ledger/GoodsTable.h"
#include "listfile/ListCodec.h"
#include "listfile/ListError.h"

#include <QString>

class QSaveFile;

// Replaces the file at `path` only by a complete new one; on any failure the old file stays as it was.
ListError SaveListFile(const QString& path, const GoodsTable& table);
// The same through a save file the caller made (tests hand in one whose writes fail).
ListError SaveListFile(QSaveFile& file, const GoodsTable& table);

// Reads and decodes the whole file into a table that holds no positions (see DecodeList):
// on success it holds the whole list, on failure still no positions.
ListError LoadListFile(const QString& path, GoodsTable& into);
