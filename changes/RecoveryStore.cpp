/*
 * Keeps a session's unsaved list on disk and reads it back whole or not at all. A session is a
 * snapshot of the list, a journal and a lock file that share its name. EncodeFrame writes out the
 * records that were touched, and EncodeJournal puts a head before such frames and a SHA-1 behind
 * them. RecoverSession checks that hash, checks the snapshot against the head, and lays the frames
 * over the decoded snapshot in order. EndedSessions finds the sessions whose lock is free. Writers
 * and readers mirror each other field by field, so they must be changed together.
 */
#include "changes/RecoveryStore.h"

#include "listfile/ListCodec.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// QDataStream writes the high byte first, so a journal starts with these letters in this order.
constexpr quint32 kMagic = 0x4D52564A; // "MRVJ"
// ReadHead accepts this version alone, so raising it makes existing journals unreadable.
constexpr quint32 kVersion = 1;
constexpr qsizetype kHashSize = 20;
// A journal holds the records of at most a few megabytes of changes before its session writes a new snapshot.
constexpr qint64 kLargestJournal = qint64{256} << 20;

QByteArray Sha1(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

QString SessionFile(const QString& folder, const QString& session, const char* suffix) {
    return folder + '/' + session + QLatin1String(suffix);
}

// Writes a 32-bit length and then the bytes, the form in which QDataStream reads a QByteArray;
// ReadText relies on that.
void WriteText(QDataStream& out, const ShortText& text) {
    out.writeBytes(text.data(), static_cast<qint64>(text.size()));
}

// Reads into the stream's status: a text longer than a list file holds, or holding a zero byte, is damage.
bool ReadText(QDataStream& in, ShortText& text) {
    QByteArray bytes;
    in >> bytes;
    if (in.status() != QDataStream::Ok || bytes.size() > kMaxTextBytes || bytes.contains('\0')) {
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    text.assign(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return true;
}

// Both counts go out before the lines, because the reader needs them to know how many lines
// follow. Only the lines in use are written, so a record with two receipts and no dispatches takes
// two lines.
void WriteRecord(QDataStream& out, const zemb& item) {
    WriteText(out, item.name);
    for (int32_t sold : item.sales) {
        out << qint32{sold};
    }
    out << qint32{item.monthStart} << qint32{item.receiptCount} << qint32{item.dispatchCount};
    for (LineKind kind : kLineKinds) {
        const auto of = LinesOf(item, kind);
        for (int j = 0; j < of.count; ++j) {
            WriteText(out, of.lines[j].number);
            out << qint32{of.lines[j].quantity};
            WriteText(out, of.lines[j].note);
        }
    }
}

bool ReadRecord(QDataStream& in, zemb& item) {
    // The slot may hold a record from the snapshot or an earlier frame; lines beyond the new
    // counts must not survive from it.
    MakeEmpty(item);
    if (!ReadText(in, item.name)) {
        return false;
    }
    for (int32_t& sold : item.sales) {
        in >> sold;
    }
    in >> item.monthStart >> item.receiptCount >> item.dispatchCount;
    // Both counts are checked before a line is read, since they bound the writes into the fixed
    // line arrays below.
    for (LineKind kind : kLineKinds) {
        const auto of = LinesOf(item, kind);
        if (in.status() != QDataStream::Ok || of.count < 0 || of.count > kMaxLines) {
            // Nothing beyond a count in range was written, so the record is left empty.
            item.receiptCount = 0;
            // The counts are zeroed before MakeEmpty, so that it never meets the value just
            // refused.
            item.dispatchCount = 0;
            MakeEmpty(item);
            in.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
    }
    for (LineKind kind : kLineKinds) {
        const auto of = LinesOf(item, kind);
        for (int j = 0; j < of.count; ++j) {
            if (!ReadText(in, of.lines[j].number)) {
                return false;
            }
            in >> of.lines[j].quantity;
            if (!ReadText(in, of.lines[j].note)) {
                return false;
            }
        }
    }
    return in.status() == QDataStream::Ok;
}

// What stands in a journal before its frames. The snapshot's size and hash tie the journal to one
// exact snapshot, and frameCount says how many frames to read.
struct JournalHead {
    SessionInfo info;
    qint64 snapshotSize = 0;
    QByteArray snapshotHash;
    quint32 frameCount = 0;
};

bool ReadHead(QDataStream& in, JournalHead& head) {
    quint32 magic = 0;
    quint32 version = 0;
    in >> magic >> version;
    if (magic != kMagic || version != kVersion) {
        return false;
    }
    quint8 replaced = 0;
    // Read through a local, since int64_t and qint64 can be different types of the same width and
    // the stream takes a reference to its own.
    qint64 lastChange = 0;
    in >> head.info.path >> head.info.absolutePath >> replaced >> head.info.changes >> lastChange >>
        head.info.generation >> head.snapshotSize >> head.snapshotHash >> head.frameCount;
    head.info.replaced = replaced != 0;
    head.info.lastChange = lastChange;
    // The flag is written as 0 or 1 and the hash has 20 bytes, so other values mean damage even
    // when the stream read without error.
    return in.status() == QDataStream::Ok && replaced <= 1 && head.snapshotHash.size() == kHashSize;
}

// The journal's bytes with their hash checked, or nothing.
std::optional<QByteArray> ReadJournal(const QString& folder, const QString& session) {
    QFile file(JournalPath(folder, session));
    // The size is tested before reading, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestJournal) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (bytes.size() != file.size() || bytes.size() < kHashSize) {
        return std::nullopt;
    }
    // The last 20 bytes are the hash of all those before them: in a file of 1000 bytes, 980 are
    // hashed and compared with the rest. The hash is cut off only after the comparison, because
    // the view points into the same bytes.
    const QByteArrayView body(bytes.constData(), bytes.size() - kHashSize);
    if (Sha1(body) != QByteArrayView(bytes.constData() + body.size(), kHashSize)) {
        return std::nullopt;
    }
    bytes.chop(kHashSize);
    return bytes;
}

} // namespace

QString RecoveryFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative state folder is no folder at all: the state then lives in the home folder's default.
    if (state.isEmpty() || QDir::isRelativePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/mirval");
}

// A path that cannot be examined gives a default identity. Symbolic links are followed, so the
// identity is that of the file they lead to. Each time is joined into nanoseconds: 2 seconds and 5
// nanoseconds become 2000000005.
FileIdentity IdentityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return {};
    }
    return {true,
            static_cast<uint64_t>(st.st_dev),
            static_cast<uint64_t>(st.st_ino),
            static_cast<int64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

// Creates the lock file if needed and answers null at once when the lock is held. The lock belongs
// to this opening of the file, so a second Take fails even within the same process while the first
// lock lives.
std::unique_ptr<SessionLock> SessionLock::Take(const QString& folder, const QString& session) {
    const QByteArray path = QFile::encodeName(SessionFile(folder, session, ".lock"));
    // O_CLOEXEC keeps a program started from here from inheriting the descriptor, which would hold
    // the lock after this process has gone.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SessionLock>(new SessionLock(fd));
}

// Closing the descriptor releases the lock; the file itself stays.
SessionLock::~SessionLock() {
    ::close(fd_);
}

QString JournalPath(const QString& folder, const QString& session) {
    return SessionFile(folder, session, ".journal");
}

// The generation is part of the name, so snapshots of one session can lie side by side and the
// journal's head picks one: session a at generation 3 reads a.3.zmb.
QString SnapshotPath(const QString& folder, const QString& session, uint32_t generation) {
    return folder + '/' + session + '.' + QString::number(generation) + QStringLiteral(".zmb");
}

QByteArray EncodeJournal(const SessionInfo& info, int64_t snapshotSize, const QByteArray& snapshotHash,
                         const QByteArray& frames, uint32_t frameCount) {
    QByteArray bytes;
    {
        // The stream lives in its own block, so it is finished with the buffer before the frames
        // are appended directly.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << kMagic << kVersion << info.path << info.absolutePath << quint8{info.replaced ? quint8{1} : quint8{0}}
            << quint32{info.changes} << qint64{info.lastChange} << quint32{info.generation} << qint64{snapshotSize}
            << snapshotHash << quint32{frameCount};
    }
    bytes.append(frames);
    // The hash covers the head and the frames, so it must be added last.
    bytes.append(Sha1(bytes));
    return bytes;
}

// Writes the records as the table holds them now, so it must be called after the change was made.
// Ranges exclude their end. After a delete at slot 4 of 10 positions, the count is 9 and a range
// of 4 to 10 also carries the vacated slot 9, which must be empty for the reader to accept it.
void EncodeFrame(const GoodsTable& table, const JournalFrame& frame, QByteArray& frames) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << qint32{frame.itemCount} << quint32(frame.ranges.size());
    for (const SlotRange& range : frame.ranges) {
        out << qint32{range.from} << qint32{range.to};
        for (int i = range.from; i < range.to; ++i) {
            WriteRecord(out, table[i]);
        }
    }
    frames.append(bytes);
}

namespace {

// The head of a session's journal, read from `in` over the journal's bytes; the frames follow it there.
std::optional<JournalHead> SessionHead(QDataStream& in, const QString& session) {
    in.setVersion(QDataStream::Qt_6_0);
    JournalHead head;
    if (!ReadHead(in, head)) {
        return std::nullopt;
    }
    // The session's name is not in the journal; it comes from the file name.
    head.info.session = session;
    return head;
}

} // namespace

// Looks at the journal alone. A session described here can still be refused by RecoverSession,
// which also needs the snapshot and the frames.
std::optional<SessionInfo> ReadSessionInfo(const QString& folder, const QString& session) {
    const std::optional<QByteArray> bytes = ReadJournal(folder, session);
    if (!bytes) {
        return std::nullopt;
    }
    QDataStream in(*bytes);
    const std::optional<JournalHead> head = SessionHead(in, session);
    if (!head) {
        return std::nullopt;
    }
    return head->info;
}

std::optional<RecoveredList> RecoverSession(const QString& folder, const QString& session) {
    const std::optional<QByteArray> bytes = ReadJournal(folder, session);
    if (!bytes) {
        return std::nullopt;
    }
    QDataStream in(*bytes);
    const std::optional<JournalHead> read = SessionHead(in, session);
    if (!read) {
        return std::nullopt;
    }
    const JournalHead& head = *read;
    QFile snapshotFile(SnapshotPath(folder, session, head.info.generation));
    if (!snapshotFile.open(QIODevice::ReadOnly) || snapshotFile.size() != head.snapshotSize) {
        return std::nullopt;
    }
    // The size is compared again after reading, as a read can fall short; the hash then shows
    // whether the contents are those the journal was written for.
    const QByteArray snapshot = snapshotFile.readAll();
    if (snapshot.size() != head.snapshotSize || Sha1(snapshot) != head.snapshotHash) {
        return std::nullopt;
    }
    RecoveredList recovered{head.info, std::make_unique<GoodsTable>()};
    GoodsTable& table = *recovered.table;
    if (DecodeList(snapshot, table) != ListError::None) {
        return std::nullopt;
    }
    // The highest count reached: every slot from the last count up to it must have been left empty.
    int32_t reached = table.itemCount();
    // Frames hold whole records, so replaying them is plain overwriting, and the latest frame to
    // carry a slot decides it. Their order therefore matters.
    for (quint32 f = 0; f < head.frameCount; ++f) {
        qint32 itemCount = -1;
        quint32 rangeCount = 0;
        in >> itemCount >> rangeCount;
        if (in.status() != QDataStream::Ok || itemCount < 0 || itemCount > kMaxItems || rangeCount > kMaxItems) {
            return std::nullopt;
        }
        for (quint32 r = 0; r < rangeCount; ++r) {
            qint32 from = -1;
            qint32 to = -1;
            in >> from >> to;
            if (in.status() != QDataStream::Ok || from < 0 || to < from || to > kMaxItems) {
                return std::nullopt;
            }
            for (int i = from; i < to; ++i) {
                // A range may reach beyond the frame's count to clear slots, but a filled record
                // there would be one the list does not count.
                if (!ReadRecord(in, table[i]) || (i >= itemCount && !table[i].IsEmpty())) {
                    return std::nullopt;
                }
            }
        }
        reached = std::max(reached, itemCount);
        table.SetItemCount(itemCount);
    }
    // Bytes left over mean that the frames and their stated number disagree.
    if (in.status() != QDataStream::Ok || !in.atEnd()) {
        return std::nullopt;
    }
    // Catches slots that a frame gave up without clearing. If the snapshot has 10 positions and
    // the last frame says 9, slot 9 must be empty, whether or not a range covered it.
    for (int i = table.itemCount(); i < reached; ++i) {
        if (!table[i].IsEmpty()) {
            return std::nullopt;
        }
    }
    return recovered;
}

std::vector<SessionInfo> EndedSessions(const QString& folder) {
    std::vector<SessionInfo> sessions;
    const QStringList journals = QDir(folder).entryList({QStringLiteral("*.journal")}, QDir::Files);
    for (const QString& journal : journals) {
        const QString session = journal.chopped(static_cast<qsizetype>(std::strlen(".journal")));
        // A held lock means the session is still running, this program's own included. The lock
        // taken for the test is released at once, so whoever goes on to use a session must take it
        // again.
        if (!SessionLock::Take(folder, session)) {
            continue;
        }
        // A journal that cannot be read is passed over and stays on disk.
        if (std::optional<SessionInfo> info = ReadSessionInfo(folder, session)) {
            sessions.push_back(std::move(*info));
        }
    }
    // Latest change first, so a caller that stops at the first match gets the most recent session.
    std::sort(sessions.begin(), sessions.end(),
              [](const SessionInfo& a, const SessionInfo& b) { return a.lastChange > b.lastChange; });
    return sessions;
}

void RemoveSession(const QString& folder, const QString& session) {
    // The journal first: without it the rest is no session.
    QFile::remove(JournalPath(folder, session));
    const QStringList snapshots = QDir(folder).entryList({session + QStringLiteral(".*.zmb")}, QDir::Files);
    for (const QString& snapshot : snapshots) {
        QFile::remove(folder + '/' + snapshot);
    }
    // The lock file goes last, after the data it guards.
    QFile::remove(SessionFile(folder, session, ".lock"));
}
