#pragma once

#include "ledger/GoodsTable.h"
#include "listfile/ListCodec.h"
#include "listfile/ListError.h"

#include <QByteArrayView>
#include <QString>

class QSaveFile;

// Replaces the file at `path` only by a complete new one; on any failure the old file stays as it was.
ListError SaveListFile(const QString& path, const GoodsTable& table);
// The same through a save file the caller made (tests hand in one whose writes fail).
ListError SaveListFile(QSaveFile& file, const GoodsTable& table);

// Writes `bytes` as the whole new content of `path` (no backup): the old file is replaced only by a complete,
// synced new one; any failure leaves it as it was. The list save and every other file the program writes use it.
ListError SaveFileSafely(const QString& path, QByteArrayView bytes);
// The same through a save file the caller made.
ListError SaveFileSafely(QSaveFile& file, QByteArrayView bytes);

// Reads and decodes the whole file into a table that holds no positions (see DecodeList):
// on success it holds the whole list, on failure still no positions.
ListError LoadListFile(const QString& path, GoodsTable& into);
