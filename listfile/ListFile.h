#pragma once

#include "ledger/GoodsTable.h"
#include "listfile/ListCodec.h"
#include "listfile/ListError.h"

#include <QByteArrayView>
#include <QString>

class QSaveFile;

// Replaces the file at `path` only by a complete new one; on any failure the old file stays as it was.
// When a file is replaced, the previous one is kept as `path` + ".bak" (one generation): the backup is made
// only once the new file is complete on disk, and a failed save leaves the old backup as it was too.
ListError SaveListFile(const QString& path, const GoodsTable& table);
// The same through a save file the caller made (tests hand in one whose writes fail).
ListError SaveListFile(QSaveFile& file, const GoodsTable& table);

// Writes `bytes` as the whole new content of `path` (no backup): the old file is replaced only by a complete,
// synced new one, and the folder is synced after; any failure leaves the old file as it was.
// The list save and every other file the program writes go through the same safe write.
ListError SaveFileSafely(const QString& path, QByteArrayView bytes);
// The same through a save file the caller made.
ListError SaveFileSafely(QSaveFile& file, QByteArrayView bytes);

// Replaces the list in `into` by the file's, all or nothing (see DecodeList): a refused file leaves `into`
// as it was. Only a regular file is read, and nothing waits on a pipe or a device.
ListError LoadListFile(const QString& path, GoodsTable& into);
