#pragma once

#include "changes/Change.h"
#include "ledger/GoodsTable.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The recovery store: what is needed to rebuild a list that has changes no save has written, kept in a folder of
// its own ($XDG_STATE_HOME/mirval, ~/.local/state/mirval when that is unset). Each run of the program that
// changes a list keeps one session there, named by when it began and the program's process:
//   NAME.lock     held locked (flock) by the program writing the session, for as long as it runs;
//   NAME.G.zmb    the list as it stood at one moment: an ordinary list file;
//   NAME.journal  which list file it is (path, shown name), how many changes and when the last one was, which
//                 NAME.G.zmb it builds on (its size and SHA-1), then the records every change since then has
//                 written, in order; a SHA-1 of all that at its end.
// Each file is replaced only by a complete, synced new one. A session whose lock nobody holds belongs to a program
// that has ended; it is offered at the next start, or when its list is opened again.

QString RecoveryFolder();

// Which file a list in memory is: what stat says of it, so that another program's save over it is seen.
struct FileIdentity {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modified = 0;
    int64_t changed = 0;

    bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(const QString& path);

// A session's lock, held while the object lives; the kernel lets it go however the program ends.
class SessionLock {
public:
    // Takes the lock of `session` in `folder`, making the lock file; empty when another program holds it.
    static std::unique_ptr<SessionLock> Take(const QString& folder, const QString& session);
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

private:
    explicit SessionLock(int fd) : fd_(fd) {}
    int fd_;
};

// What a session's journal says of it.
struct SessionInfo {
    QString session;
    // The list's file name as the program held it, and as an absolute path.
    QString path;
    QString absolutePath;
    // Another list was opened over it: offered only when this one is opened again.
    bool replaced = false;
    uint32_t changes = 0;
    // Milliseconds since the epoch, UTC.
    int64_t lastChange = 0;
    uint32_t generation = 0;
};

// One write of a session: the list positions [from, to) as they stood after it, and the count of positions.
struct JournalFrame {
    int32_t itemCount = 0;
    std::vector<SlotRange> ranges;
};

// The journal's bytes: the info, the snapshot it builds on, and the frames already encoded (EncodeFrame).
QByteArray EncodeJournal(const SessionInfo& info, int64_t snapshotSize, const QByteArray& snapshotHash,
                         const QByteArray& frames, uint32_t frameCount);
// Appends a frame with the records of `table` in its ranges.
void EncodeFrame(const GoodsTable& table, const JournalFrame& frame, QByteArray& frames);

struct RecoveredList {
    SessionInfo info;
    std::unique_ptr<GoodsTable> table;
};

// The session's info alone, from its journal; nothing when the journal is damaged or cut short.
std::optional<SessionInfo> ReadSessionInfo(const QString& folder, const QString& session);
// The list as the session's last change left it, all or nothing: a journal or snapshot damaged or cut short
// anywhere gives nothing.
std::optional<RecoveredList> RecoverSession(const QString& folder, const QString& session);
// The sessions in `folder` whose program has ended and whose journal reads, the latest change first.
std::vector<SessionInfo> EndedSessions(const QString& folder);
// Removes every file of a session.
void RemoveSession(const QString& folder, const QString& session);

QString JournalPath(const QString& folder, const QString& session);
QString SnapshotPath(const QString& folder, const QString& session, uint32_t generation);
