#pragma once

#include "listfile/ListError.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <sys/types.h>

// The calls a safe write makes where the disk can refuse or fail it. The program uses System(); a test
// overrides one of them to fail it, or to stop the process in the middle of a write.
class DiskCalls {
public:
    virtual ~DiskCalls() = default;
    // A new file without a name in `folder` (O_TMPFILE); -1 with errno set when it cannot be made.
    virtual int OpenUnnamed(const char* folder, mode_t mode);
    virtual ssize_t Write(int fd, const char* data, size_t size);
    virtual int Sync(int fd);
    // A second name for the file at `from` (a symbolic link is followed).
    virtual int Link(const char* from, const char* to);
    virtual int Rename(const char* from, const char* to);
    virtual int SyncFolder(const char* folder);

    static DiskCalls& System();
};

// Hands the new file's content to `write` piece by piece; false when a piece could not be written or the
// content could not be made.
using FillFile = std::function<bool(const std::function<bool(QByteArrayView)>& write)>;

// Replaces the file at `path` (the file a symbolic link leads to) by the content `fill` writes, so that
// whatever stops the program leaves the old file or the whole new one:
// 1. the new file is written beside the old one, without a name where the file system allows it and
//    otherwise as NAME.new-XXXXXX.unfinished, and synced to disk;
// 2. complete, it is named NAME.new-XXXXXX;
// 3. with `keepBackup` the previous file gets a second name NAME.bak.NNNNNN (a hard link, or where the file
//    system has none a synced copy, written as NAME.bak.NNNNNN.unfinished until it is complete);
// 4. the new file is renamed to NAME: from here on the save has succeeded;
// 5. the previous file is renamed to NAME.bak, and the folders are synced.
// A failure up to step 4 removes what the save made and leaves every file as it was. After step 4 the
// files that earlier interrupted saves of NAME left behind are removed (never one another save is still
// writing, never one of another user).
ListError WriteFileSafely(const QString& path, const FillFile& fill, bool keepBackup,
                          DiskCalls& disk = DiskCalls::System());
