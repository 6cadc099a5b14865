#include "listfile/ListFile.h"

#include <QFile>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// commit() syncs too but ignores the result; a disk that reports the failure only now must still fail the save.
bool SyncToDisk(QSaveFile& file) {
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

} // namespace

ListError SaveListFile(const QString& path, const GoodsTable& table) {
    QSaveFile file(path);
    return SaveListFile(file, table);
}

ListError SaveListFile(QSaveFile& file, const GoodsTable& table) {
    // Encoding first: a list that cannot be written leaves nothing behind, not even a temporary file.
    const EncodedList encoded = EncodeList(table);
    if (encoded.error != ListError::None) {
        return encoded.error;
    }
    return SaveFileSafely(file, encoded.bytes);
}

ListError SaveFileSafely(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    return SaveFileSafely(file, bytes);
}

ListError SaveFileSafely(QSaveFile& file, QByteArrayView bytes) {
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return ListError::CannotCreate;
    }
    // A short write can leave error() clean and commit() ignores a failed final flush or sync,
    // so every result is checked here and any failure discards the new file.
    const bool written = file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush() &&
                         file.error() == QFileDevice::NoError && SyncToDisk(file);
    if (!written) {
        file.cancelWriting();
        file.commit();
        return ListError::WriteFailed;
    }
    return file.commit() ? ListError::None : ListError::CommitFailed;
}

ListError LoadListFile(const QString& path, GoodsTable& into) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return ListError::CannotOpen;
    }
    // A pipe or a device has no end to wait for; a list is a regular file.
    if (file.isSequential()) {
        return ListError::CannotRead;
    }
    // A file larger than any list is refused before it is read into memory.
    if (file.size() > kMaxListFileSize) {
        return ListError::TooLarge;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return ListError::CannotRead;
    }
    if (bytes.size() > kMaxListFileSize) {
        return ListError::TooLarge;
    }
    return DecodeList(bytes, into);
}
