#include "listfile/ListFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Large enough that the writes cost little beside the copying, small enough to stay in the cache.
constexpr qsizetype kChunkSize = qsizetype{1} << 20;
constexpr off_t kHandToDiskEvery = off_t{4} << 20;

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

bool IsRegularFile(const QByteArray& path) {
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// QSaveFile replaces the file a symbolic link leads to, not the link; its folder is the one to sync.
QString FinalName(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth) {
        info.setFile(info.symLinkTarget());
    }
    return info.filePath();
}

// A rename reaches the disk only with its folder; without this a power loss can bring the old file back.
bool SyncFolderOf(const QString& path) {
    const int folder = ::open(Native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return false;
    }
    const bool synced = ::fsync(folder) == 0;
    return ::close(folder) == 0 && synced;
}

bool WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, data, static_cast<size_t>(size));
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return false;
        }
        data += done;
        size -= done;
    }
    return true;
}

// Copies the file at `from` into a new file `to`, synced, with the same mode bits.
bool CopyFile(const QByteArray& from, const QByteArray& to) {
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (in < 0 || ::fstat(in, &status) != 0) {
        if (in >= 0) {
            ::close(in);
        }
        return false;
    }
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 07777);
    bool copied = out >= 0;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kChunkSize);
    while (copied) {
        const ssize_t got = ::read(in, buffer.get(), kChunkSize);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        copied = WriteAll(out, buffer.get(), got);
    }
    copied = copied && ::fsync(out) == 0;
    ::close(in);
    if (out >= 0) {
        copied = ::close(out) == 0 && copied;
        if (!copied) {
            ::unlink(to.constData());
        }
    }
    return copied;
}

// The previous file, kept under a temporary name beside the backup until the new file is in place,
// then renamed to NAME.bak. Until that rename the old backup stays as it was.
class PendingBackup {
public:
    // A hard link costs nothing and keeps the old file exactly; a file system without them gets a copy.
    ListError Make(const QString& path) {
        const QByteArray from = Native(path);
        backup_ = from + ".bak";
        for (int attempt = 0; attempt < 100; ++attempt) {
            temporary_ = backup_ + "." + QByteArray::number(QRandomGenerator::global()->generate() % 1000000);
            if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, temporary_.constData(), AT_SYMLINK_FOLLOW) == 0) {
                return ListError::None;
            }
            if (errno == EEXIST) {
                continue;
            }
            if (errno == EPERM || errno == EXDEV || errno == EMLINK || errno == ENOTSUP || errno == ENOSYS) {
                if (CopyFile(from, temporary_)) {
                    return ListError::None;
                }
                if (errno == EEXIST) {
                    continue;
                }
            }
            break;
        }
        temporary_.clear();
        return ListError::BackupFailed;
    }
    void Discard() {
        if (!temporary_.isEmpty()) {
            ::unlink(temporary_.constData());
        }
    }
    // Left under its temporary name when this fails: it is the only copy of the previous file.
    bool PutInPlace() { return temporary_.isEmpty() || ::rename(temporary_.constData(), backup_.constData()) == 0; }

private:
    QByteArray backup_;
    QByteArray temporary_;
};

// The one safe write: `fill` writes the content into a new file beside the target, which is synced and only
// then put in place, with the previous file kept as a backup when asked; then the folders are synced.
ListError WriteSafely(QSaveFile& file, const std::function<bool(QSaveFile&)>& fill, bool keepBackup) {
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return ListError::CannotCreate;
    }
    // A short write can leave error() clean and commit() ignores a failed final flush or sync,
    // so every result is checked here and any failure discards the new file.
    const bool written =
        fill(file) && file.flush() && file.error() == QFileDevice::NoError && ::fsync(file.handle()) == 0;
    PendingBackup backup;
    ListError error = written ? ListError::None : ListError::WriteFailed;
    const QString target = file.fileName();
    if (error == ListError::None && keepBackup && IsRegularFile(Native(target))) {
        error = backup.Make(target);
    }
    if (error != ListError::None) {
        file.cancelWriting();
        file.commit();
        return error;
    }
    if (!file.commit()) {
        backup.Discard();
        return ListError::CommitFailed;
    }
    if (!backup.PutInPlace()) {
        return ListError::BackupFailed;
    }
    const QString replaced = FinalName(target);
    const bool synced =
        SyncFolderOf(replaced) &&
        (QFileInfo(replaced).absolutePath() == QFileInfo(target).absolutePath() || SyncFolderOf(target));
    return synced ? ListError::None : ListError::SyncFailed;
}

// Opens a regular file for reading, or says why not. O_NONBLOCK keeps a pipe that took the file's place
// since the check from holding the open up; fstat then checks what was opened.
ListError OpenRegularFile(const QString& path, QFile& file, qint64& size) {
    const QByteArray name = Native(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        return ListError::CannotOpen;
    }
    if (!S_ISREG(status.st_mode)) {
        return ListError::NotAFile;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return ListError::CannotOpen;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ListError::CannotOpen;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return ListError::NotAFile;
    }
    size = status.st_size;
    return ListError::None;
}

// Reading a mapped file that another program truncates meanwhile would end this one (SIGBUS). A read lease
// holds off every other program's opening the file for writing or truncating it until the lease is let go,
// and is refused while anyone has the file open for writing, or on file systems without leases.
class ReadLease {
public:
    explicit ReadLease(int fd) : fd_(fd) {
        // The signal that tells of a waiting writer would be SIGIO, whose default ends the program;
        // SIGURG's default is to ignore it, and the writer waits only until the lease is let go.
        held_ = ::fcntl(fd, F_SETSIG, SIGURG) == 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
    }
    ~ReadLease() {
        if (held_) {
            ::fcntl(fd_, F_SETLEASE, F_UNLCK);
        }
    }
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;
    bool Held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};

} // namespace

ListError SaveListFile(const QString& path, const GoodsTable& table) {
    QSaveFile file(path);
    return SaveListFile(file, table);
}

ListError SaveListFile(QSaveFile& file, const GoodsTable& table) {
    // Checked first: a list that cannot be written leaves nothing behind, not even a temporary file.
    if (const ListError error = CheckCounts(table); error != ListError::None) {
        return error;
    }
    // A text with a zero byte shows only while the list is encoded; the new file is then discarded unseen.
    ListError encoding = ListError::None;
    const auto chunk = std::make_unique_for_overwrite<char[]>(kChunkSize);
    const ListError saved = WriteSafely(
        file,
        [&](QSaveFile& out) {
            off_t written = 0;
            encoding = StreamList(table, std::span<char>(chunk.get(), kChunkSize), [&](QByteArrayView piece) {
                if (out.write(piece.data(), piece.size()) != piece.size()) {
                    return false;
                }
                // The disk starts on each piece while the rest is still being encoded, so the sync at the end
                // waits only for the last of them. Only that sync makes the file safe; this just starts early.
                ::sync_file_range(out.handle(), written, piece.size(), SYNC_FILE_RANGE_WRITE);
                written += piece.size();
                return true;
            });
            return encoding == ListError::None;
        },
        true);
    return encoding == ListError::TextHasZeroByte ? encoding : saved;
}

ListError SaveFileSafely(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    return SaveFileSafely(file, bytes);
}

ListError SaveFileSafely(QSaveFile& file, QByteArrayView bytes) {
    return WriteSafely(
        file, [bytes](QSaveFile& out) { return out.write(bytes.data(), bytes.size()) == bytes.size(); }, false);
}

ListError LoadListFile(const QString& path, GoodsTable& into) {
    QFile file;
    qint64 size = 0;
    if (const ListError error = OpenRegularFile(path, file, size); error != ListError::None) {
        return error;
    }
    const ReadLease lease(file.handle());
    // Measured again under the lease: nothing can shorten the file from here on.
    struct stat status {};
    if (lease.Held()) {
        if (::fstat(file.handle(), &status) != 0) {
            return ListError::CannotRead;
        }
        size = status.st_size;
    }
    // A file larger than any list is refused before it is read.
    if (size > kMaxListFileSize) {
        return ListError::TooLarge;
    }
    if (size == 0) {
        return DecodeList(QByteArrayView(), into);
    }
    // Decoded straight from the page cache, and unmapped before the lease is let go.
    if (lease.Held()) {
        if (uchar* mapped = file.map(0, size)) {
            const ListError error = DecodeList(QByteArrayView(mapped, size), into);
            file.unmap(mapped);
            return error;
        }
    }
    // Without a lease, or on a file system that cannot map a file, it is read whole instead.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() != size) {
        return ListError::CannotRead;
    }
    return DecodeList(bytes, into);
}
