#pragma once

#include "ledger/GoodsTable.h"
#include "listfile/ListCodec.h"
#include "listfile/ListError.h"
#include "listfile/SafeWrite.h"

#include <QByteArrayView>
#include <QString>

// Replaces the file at `path` only by a complete new one (see WriteFileSafely); a refused save leaves the old
// file as it was. When a file is replaced, the previous one is kept as `path` + ".bak" (one generation): the
// backup is made only once the new file is complete on disk, and a refused save leaves the old backup as it
// was too. IsSaved tells whether the new list is in place: it may be, with the backup or the sync missing.
ListError SaveListFile(const QString& path, const GoodsTable& table, DiskCalls& disk = DiskCalls::System());

// Writes `bytes` as the whole new content of `path` (no backup), through the same safe write as the list.
ListError SaveFileSafely(const QString& path, QByteArrayView bytes, DiskCalls& disk = DiskCalls::System());

// Replaces the list in `into` by the file's, all or nothing (see DecodeList): a refused file leaves `into`
// as it was. Only a regular file is read, and nothing waits on a pipe or a device.
ListError LoadListFile(const QString& path, GoodsTable& into);
