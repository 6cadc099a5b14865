#include "listfile/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kCopyChunk = qsizetype{1} << 20;
constexpr int kNameAttempts = 100;
constexpr int kRandomLength = 6;
constexpr char kUnfinished[] = ".unfinished";
constexpr char kNewTag[] = ".new-";
constexpr char kBackupTag[] = ".bak.";

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// The folder and the name in it, each as the system spells it.
struct PlaceOf {
    explicit PlaceOf(const QString& path)
        : folder(Native(QFileInfo(path).absolutePath())), name(Native(QFileInfo(path).fileName())) {}
    QByteArray folder;
    QByteArray name;
    QByteArray Path(const QByteArray& inFolder) const { return folder + '/' + inFolder; }
};

// A file that replaces another through a symbolic link replaces the file the link leads to.
QString FinalName(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth) {
        info.setFile(info.symLinkTarget());
    }
    return info.filePath();
}

QByteArray RandomPart(bool digitsOnly) {
    static constexpr char kCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const quint32 range = digitsOnly ? 10 : sizeof(kCharacters) - 1;
    QByteArray part(kRandomLength, '0');
    for (char& c : part) {
        c = kCharacters[QRandomGenerator::global()->bounded(range)];
    }
    return part;
}

bool Exists(const QByteArray& path) {
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0 || errno != ENOENT;
}

// Gives a complete file the name `to`, never over a file that has it: where the file system cannot refuse
// to replace, the name was found free when the unfinished file was made.
bool RenameNew(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        return false;
    }
    return !Exists(to) && ::rename(from.constData(), to.constData()) == 0;
}

bool WriteAll(DiskCalls& disk, int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t done = disk.Write(fd, data, static_cast<size_t>(size));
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

// A file of this save that may stay behind: named once it has a name, removed unless it is kept, and
// locked while the save runs so that another save's clearing leaves it alone.
class OwnFile {
public:
    OwnFile() = default;
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;
    ~OwnFile() {
        if (!kept_ && !name_.isEmpty()) {
            ::unlink(name_.constData());
        }
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    void Adopt(int fd, QByteArray name = {}) {
        fd_ = fd;
        name_ = std::move(name);
        ::flock(fd_, LOCK_EX | LOCK_NB);
    }
    int Fd() const { return fd_; }
    const QByteArray& Name() const { return name_; }
    void Renamed(QByteArray name) { name_ = std::move(name); }
    void Keep() { kept_ = true; }

private:
    int fd_ = -1;
    QByteArray name_;
    bool kept_ = false;
};

// Makes NAME + tag + random part + ".unfinished", with no file under either that name or the one without
// ".unfinished"; `finished` receives the name it is to have once complete.
int OpenUnfinished(const QByteArray& base, const char* tag, bool digitsOnly, mode_t mode, QByteArray& unfinished,
                   QByteArray& finished) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        finished = base + tag + RandomPart(digitsOnly);
        unfinished = finished + kUnfinished;
        if (Exists(finished)) {
            continue;
        }
        const int fd = ::open(unfinished.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// The new file, written beside the one it replaces.
class NewFile {
public:
    NewFile(DiskCalls& disk, QByteArray target) : disk_(disk), target_(std::move(target)) {}

    ListError Open(std::optional<mode_t> existingMode) {
        existingMode_ = existingMode;
        // Until its mode is set from the file it replaces, nobody else may read it.
        const mode_t mode = existingMode ? 0600 : 0666;
        const QByteArray folder = PlaceOf(QFile::decodeName(target_)).folder;
        // A file without a name gets one through /proc only.
        if (::access("/proc/self/fd", X_OK) == 0) {
            const int fd = disk_.OpenUnnamed(folder.constData(), mode);
            if (fd >= 0) {
                file_.Adopt(fd);
                return ListError::None;
            }
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOSYS) {
                return ListError::CannotCreate;
            }
        }
        // Written under a name that says it is not complete.
        QByteArray unfinished;
        const int fd = OpenUnfinished(target_, kNewTag, false, mode, unfinished, finished_);
        if (fd < 0) {
            return ListError::CannotCreate;
        }
        file_.Adopt(fd, unfinished);
        return ListError::None;
    }

    bool Append(QByteArrayView piece) {
        if (!WriteAll(disk_, file_.Fd(), piece.data(), piece.size())) {
            return false;
        }
        // The disk starts on each piece while the rest is still being made, so the sync at the end waits only
        // for the last of them. Only that sync makes the file safe; this just starts early.
        ::sync_file_range(file_.Fd(), written_, piece.size(), SYNC_FILE_RANGE_WRITE);
        written_ += piece.size();
        return true;
    }

    // Synced, with the replaced file's mode bits, and under its complete name NAME.new-XXXXXX.
    ListError Finish() {
        if (existingMode_ && ::fchmod(file_.Fd(), *existingMode_ & 07777) != 0) {
            return ListError::WriteFailed;
        }
        if (disk_.Sync(file_.Fd()) != 0) {
            return ListError::WriteFailed;
        }
        if (!file_.Name().isEmpty()) {
            if (!RenameNew(file_.Name(), finished_)) {
                return ListError::CommitFailed;
            }
            file_.Renamed(finished_);
            return ListError::None;
        }
        const QByteArray handle = "/proc/self/fd/" + QByteArray::number(file_.Fd());
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            finished_ = target_ + kNewTag + RandomPart(false);
            if (::linkat(AT_FDCWD, handle.constData(), AT_FDCWD, finished_.constData(), AT_SYMLINK_FOLLOW) == 0) {
                file_.Renamed(finished_);
                return ListError::None;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        return ListError::CommitFailed;
    }

    ListError PutInPlace() {
        if (disk_.Rename(finished_.constData(), target_.constData()) != 0) {
            return ListError::CommitFailed;
        }
        file_.Renamed({});
        return ListError::None;
    }

    const QByteArray& Name() const { return finished_; }

private:
    DiskCalls& disk_;
    QByteArray target_;
    std::optional<mode_t> existingMode_;
    QByteArray finished_;
    OwnFile file_;
    qsizetype written_ = 0;
};

// The previous file under a second name NAME.bak.NNNNNN until the new file is in place, then renamed to
// NAME.bak. Until that rename the old backup stays as it was.
class PendingBackup {
public:
    PendingBackup(DiskCalls& disk, QByteArray target) : disk_(disk), target_(std::move(target)) {}

    // A hard link costs nothing and keeps the old file exactly; a file system without them gets a copy.
    ListError Make(mode_t mode) {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const QByteArray name = target_ + kBackupTag + RandomPart(true);
            if (disk_.Link(target_.constData(), name.constData()) == 0) {
                file_.Adopt(::open(name.constData(), O_RDONLY | O_CLOEXEC), name);
                return ListError::None;
            }
            if (errno == EEXIST) {
                continue;
            }
            if (errno == EPERM || errno == EXDEV || errno == EMLINK || errno == ENOTSUP || errno == ENOSYS) {
                return Copy(mode) ? ListError::None : ListError::BackupFailed;
            }
            break;
        }
        return ListError::BackupFailed;
    }

    bool Made() const { return !file_.Name().isEmpty(); }
    int Fd() const { return file_.Fd(); }
    const QByteArray& Name() const { return file_.Name(); }

    // When this fails the previous file stays as NAME.bak.NNNNNN, its only copy.
    bool PutInPlace() {
        file_.Keep();
        if (disk_.Rename(file_.Name().constData(), (target_ + ".bak").constData()) != 0) {
            return false;
        }
        file_.Renamed({});
        return true;
    }

private:
    // Copied under a name that says it is not complete, synced, then given its name.
    bool Copy(mode_t mode) {
        const int in = ::open(target_.constData(), O_RDONLY | O_CLOEXEC);
        if (in < 0) {
            return false;
        }
        QByteArray unfinished;
        QByteArray finished;
        const int out = OpenUnfinished(target_, kBackupTag, true, 0600, unfinished, finished);
        if (out < 0) {
            ::close(in);
            return false;
        }
        file_.Adopt(out, unfinished);
        const auto buffer = std::make_unique_for_overwrite<char[]>(kCopyChunk);
        bool copied = true;
        while (copied) {
            const ssize_t got = ::read(in, buffer.get(), kCopyChunk);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                copied = got == 0;
                break;
            }
            copied = WriteAll(disk_, out, buffer.get(), got);
        }
        ::close(in);
        copied = copied && ::fchmod(out, mode & 07777) == 0 && disk_.Sync(out) == 0;
        if (!copied || !RenameNew(unfinished, finished)) {
            return false;
        }
        file_.Renamed(finished);
        return true;
    }

    DiskCalls& disk_;
    QByteArray target_;
    OwnFile file_;
};

bool IsRandomPart(QByteArrayView part, bool digitsOnly) {
    if (part.size() != kRandomLength) {
        return false;
    }
    for (const char c : part) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!(digit || (letter && !digitsOnly))) {
            return false;
        }
    }
    return true;
}

// Whether `name` in a folder is what a save of the file named `base` leaves: `tag` and the random part,
// with or without ".unfinished".
bool IsLeftoverName(QByteArrayView name, const QByteArray& base, const char* tag, bool digitsOnly) {
    const QByteArray prefix = base + tag;
    if (!name.startsWith(prefix)) {
        return false;
    }
    QByteArrayView rest = name.sliced(prefix.size());
    if (rest.endsWith(kUnfinished)) {
        rest.chop(sizeof(kUnfinished) - 1);
    }
    return IsRandomPart(rest, digitsOnly);
}

// Removes the files that earlier interrupted saves left beside `base` in its folder: only regular files of
// this user, and none that a save still running holds locked (the lock goes with its file, so it is held
// exactly as long as that save can still use the file). `keep` names this save's own in the folder.
void RemoveLeftovers(const QString& path, const char* tag, bool digitsOnly, const QByteArray& keep, int ownFd = -1) {
    // A save killed before it put its file in place leaves a second name of the list it would have replaced,
    // the very file this save holds (and locks) as its own backup: that lock is this save's, not a running one's.
    struct stat own {};
    const bool holdsOwn = ownFd >= 0 && ::fstat(ownFd, &own) == 0;
    const PlaceOf place(path);
    const QDir folder(QFile::decodeName(place.folder));
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray name = Native(entry);
        if (!IsLeftoverName(name, place.name, tag, digitsOnly)) {
            continue;
        }
        if (name == keep) {
            continue;
        }
        const QByteArray full = place.Path(name);
        const int fd = ::open(full.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ((holdsOwn && opened.st_dev == own.st_dev && opened.st_ino == own.st_ino) ||
             ::flock(fd, LOCK_EX | LOCK_NB) == 0) &&
            ::lstat(full.constData(), &named) == 0 && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
            ::unlink(full.constData());
        }
        ::close(fd);
    }
}

} // namespace

int DiskCalls::OpenUnnamed(const char* folder, mode_t mode) {
    return ::open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

ssize_t DiskCalls::Write(int fd, const char* data, size_t size) {
    return ::write(fd, data, size);
}

int DiskCalls::Sync(int fd) {
    return ::fsync(fd);
}

int DiskCalls::Link(const char* from, const char* to) {
    return ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW);
}

int DiskCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

// A rename reaches the disk only with its folder; without this a power loss can bring the old file back.
int DiskCalls::SyncFolder(const char* folder) {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    const int synced = ::fsync(fd);
    return ::close(fd) == 0 ? synced : -1;
}

DiskCalls& DiskCalls::System() {
    static DiskCalls calls;
    return calls;
}

ListError WriteFileSafely(const QString& path, const FillFile& fill, bool keepBackup, DiskCalls& disk) {
    const QString replaced = FinalName(path);
    const QByteArray target = Native(replaced);
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    // A folder is never replaced, nor a file its owner made read-only.
    if (exists && (S_ISDIR(existing.st_mode) || ::access(target.constData(), W_OK) != 0)) {
        return ListError::CannotCreate;
    }
    NewFile file(disk, target);
    if (const ListError error = file.Open(exists ? std::optional<mode_t>(existing.st_mode) : std::nullopt);
        error != ListError::None) {
        return error;
    }
    if (!fill([&file](QByteArrayView piece) { return file.Append(piece); })) {
        return ListError::WriteFailed;
    }
    if (const ListError error = file.Finish(); error != ListError::None) {
        return error;
    }
    const QByteArray named = Native(path);
    PendingBackup backup(disk, named);
    if (keepBackup && exists && S_ISREG(existing.st_mode)) {
        if (const ListError error = backup.Make(existing.st_mode); error != ListError::None) {
            return error;
        }
    }
    if (const ListError error = file.PutInPlace(); error != ListError::None) {
        return error;
    }
    // The new file is in place: the save has succeeded, whatever follows.
    const bool backupKept = !backup.Made() || backup.PutInPlace();
    RemoveLeftovers(replaced, kNewTag, false, {});
    RemoveLeftovers(path, kBackupTag, true, backupKept ? QByteArray() : PlaceOf(QFile::decodeName(backup.Name())).name,
                    backup.Fd());
    const QByteArray listFolder = PlaceOf(replaced).folder;
    const QByteArray linkFolder = PlaceOf(path).folder;
    const bool synced = disk.SyncFolder(listFolder.constData()) == 0 &&
                        (linkFolder == listFolder || disk.SyncFolder(linkFolder.constData()) == 0);
    if (!backupKept) {
        return synced ? ListError::SavedWithoutBackup : ListError::SavedWithoutBackupNotSynced;
    }
    return synced ? ListError::None : ListError::SavedNotSynced;
}
