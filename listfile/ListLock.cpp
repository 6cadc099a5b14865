#include "listfile/ListLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The same list reached through a link or another spelling of its folder is the same list.
QString FullPath(const QString& path) {
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

} // namespace

ListLock::~ListLock() {
    Release();
}

QString ListLock::LockPath(const QString& path) {
    // The session's runtime folder is the user's own and goes at log-out; without one, a folder of the user's
    // own in the temporary folder (asking Qt would print a warning each time).
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::tempPath() + QStringLiteral("/mirval-%1").arg(::getuid());
        const QByteArray name = QFile::encodeName(folder);
        ::mkdir(name.constData(), 0700);
    }
    const QByteArray key = QCryptographicHash::hash(FullPath(path).toUtf8(), QCryptographicHash::Sha256).toHex();
    return folder + QStringLiteral("/mirval-") + QString::fromLatin1(key.left(32)) + QStringLiteral(".lock");
}

bool ListLock::Take(const QString& path) {
    const QString lockPath = LockPath(path);
    if (Held() && lockPath == path_) {
        return true;
    }
    Release();
    const QByteArray name = QFile::encodeName(lockPath);
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Where no lock can be kept, no copy can tell; the list opens as it always did.
        return true;
    }
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return !heldElsewhere;
    }
    fd_ = fd;
    path_ = lockPath;
    return true;
}

void ListLock::Release() {
    if (fd_ < 0) {
        return;
    }
    // The file stays: removing it could part two copies that opened it at the same moment.
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}
