#pragma once

#include "listfile/SafeWrite.h"

#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <unistd.h>

// A disk that fails a save where a test says: a file system without files that have no name (as many
// network and user-space ones are), or without hard links; writes that stop after a number of bytes, as on
// a full disk, or that stop the whole process there; a rename or the folder sync failing with EIO.
class FaultyDisk : public DiskCalls {
public:
    bool unnamedFiles = true;
    bool hardLinks = true;
    // Bytes the writes take in all before they fail; negative for no limit.
    qint64 writeLimit = -1;
    // How a write at the limit fails: -1 with EIO, or a short count with no error (a partly full disk).
    bool reportsError = true;
    // The process kills itself when the writes reach the limit, as a power cut or `kill -9` would stop it.
    bool killAtLimit = false;
    // The rename to fail, counted from 0 in the order the save makes them; negative for none.
    int failedRename = -1;
    bool folderSyncFails = false;

    int renames = 0;

    int OpenUnnamed(const char* folder, mode_t mode) override {
        if (!unnamedFiles) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return DiskCalls::OpenUnnamed(folder, mode);
    }
    ssize_t Write(int fd, const char* data, size_t size) override {
        if (writeLimit < 0) {
            return DiskCalls::Write(fd, data, size);
        }
        const qint64 room = std::min<qint64>(static_cast<qint64>(size), writeLimit - written_);
        const ssize_t done = room > 0 ? DiskCalls::Write(fd, data, static_cast<size_t>(room)) : 0;
        written_ += std::max<ssize_t>(done, 0);
        if (written_ >= writeLimit && killAtLimit) {
            ::kill(::getpid(), SIGKILL);
        }
        if (done < static_cast<ssize_t>(size) && (reportsError || done == 0)) {
            errno = EIO;
            return -1;
        }
        return done;
    }
    int Link(const char* from, const char* to) override {
        if (!hardLinks) {
            errno = EPERM;
            return -1;
        }
        return DiskCalls::Link(from, to);
    }
    int Rename(const char* from, const char* to) override {
        if (renames++ == failedRename) {
            errno = EIO;
            return -1;
        }
        return DiskCalls::Rename(from, to);
    }
    int SyncFolder(const char* folder) override {
        if (folderSyncFails) {
            errno = EIO;
            return -1;
        }
        return DiskCalls::SyncFolder(folder);
    }

private:
    qint64 written_ = 0;
};
