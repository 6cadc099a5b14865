#include "listfile/ListFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Large enough that the writes cost little beside the encoding, small enough to stay in the cache.
constexpr qsizetype kChunkSize = qsizetype{1} << 20;

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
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

// Reads what the file holds, whatever size it reported: more than any list holds is refused once it shows.
ListError ReadToEnd(int fd, qint64 reported, QByteArray& bytes) {
    constexpr qsizetype kFirstRead = 64 << 10;
    // One byte more than reported, so that the end shows in the first read of a file that told the truth.
    bytes.resize(reported > 0 ? reported + 1 : kFirstRead);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > kMaxListFileSize) {
                return ListError::TooLarge;
            }
            bytes.resize(std::min<qsizetype>(filled * 2, kMaxListFileSize + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return ListError::CannotRead;
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    bytes.truncate(filled);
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

ListError SaveListFile(const QString& path, const GoodsTable& table, DiskCalls& disk) {
    // Checked first: a list that cannot be written leaves nothing behind, not even a temporary file.
    if (const ListError error = CheckCounts(table); error != ListError::None) {
        return error;
    }
    // A text with a zero byte shows only while the list is encoded; the new file is then discarded unseen.
    ListError encoding = ListError::None;
    const auto chunk = std::make_unique_for_overwrite<char[]>(kChunkSize);
    const ListError saved = WriteFileSafely(
        path,
        [&](const std::function<bool(QByteArrayView)>& write) {
            encoding = StreamList(table, std::span<char>(chunk.get(), kChunkSize), write);
            return encoding == ListError::None;
        },
        true, disk);
    return encoding == ListError::TextHasZeroByte ? encoding : saved;
}

ListError SaveFileSafely(const QString& path, QByteArrayView bytes, DiskCalls& disk) {
    return WriteFileSafely(
        path, [bytes](const std::function<bool(QByteArrayView)>& write) { return write(bytes); }, false, disk);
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
    // Decoded straight from the page cache, and unmapped before the lease is let go. A file that says it is
    // empty may still have content (the system's own files do), so it is read instead, to its end.
    if (lease.Held() && size > 0) {
        if (uchar* mapped = file.map(0, size)) {
            const ListError error = DecodeList(QByteArrayView(mapped, size), into);
            file.unmap(mapped);
            return error;
        }
    }
    // Without a lease, or on a file system that cannot map a file, it is read whole instead.
    QByteArray bytes;
    if (const ListError error = ReadToEnd(file.handle(), size, bytes); error != ListError::None) {
        return error;
    }
    // A file that said how long it is and is not was changed while it was read.
    if (size > 0 && bytes.size() != size) {
        return ListError::CannotRead;
    }
    return DecodeList(bytes, into);
}
