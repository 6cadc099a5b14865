#include "changes/RecoveryWriter.h"

#include "listfile/ListCodec.h"
#include "listfile/ListFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// A change that writes more positions than this is kept by a new snapshot rather than in the journal.
constexpr int kFramePositions = 64;
// Past this many bytes of records the journal is folded into a new snapshot.
constexpr qsizetype kJournalFold = qsizetype{4} << 20;
// Sessions kept: the newest, this one among them.
constexpr size_t kSessionsKept = 10;

QString AbsolutePath(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

struct RecoveryWriter::Message {
    enum class Kind { Start, Change, Restart, Saved, Replaced, Discard, Adopt } kind;
    Base base = Base::Unknown;
    QString path;
    // The path made absolute where the change was made: the working directory moves with the open dialog.
    QString absolute;
    // The list file a session begins from, and what stat said of it when it was read or saved.
    QString file;
    FileIdentity identity;
    std::unique_ptr<GoodsTable> copy;
    ChangePtr change;
    ListChanges::Step step = ListChanges::Step::Do;
    int64_t time = 0;
    QString session;
    std::unique_ptr<SessionLock> lock;
};

struct RecoveryWriter::Session {
    QString name;
    std::unique_ptr<SessionLock> lock;
    std::unique_ptr<GoodsTable> list;
    SessionInfo info;
    int64_t snapshotSize = 0;
    QByteArray snapshotHash;
    QByteArray frames;
    uint32_t frameCount = 0;
    std::vector<SlotRange> pending;
    bool dirty = false;
    bool needSnapshot = true;
    // The list could not be built: nothing is written until a copy comes.
    bool broken = false;
};

RecoveryWriter::RecoveryWriter(QString folder)
    : folder_(std::move(folder)), thread_([this](std::stop_token stop) { Run(stop); }) {}

RecoveryWriter::~RecoveryWriter() {
    thread_.request_stop();
    wake_.notify_all();
}

void RecoveryWriter::BaseIsFile(const QString& path) {
    base_ = Base::File;
    basePath_ = AbsolutePath(path);
    baseIdentity_ = IdentityOf(basePath_);
}

void RecoveryWriter::BaseIsUnknown() {
    base_ = Base::Unknown;
}

namespace {

std::unique_ptr<GoodsTable> CopyOf(const GoodsTable& table) {
    auto copy = std::make_unique<GoodsTable>();
    for (int i = 0; i < table.itemCount(); ++i) {
        (*copy)[i] = table[i];
    }
    copy->SetItemCount(table.itemCount());
    return copy;
}

} // namespace

void RecoveryWriter::Changed(const ChangePtr& change, ListChanges::Step step, const GoodsTable& table,
                             const QString& path) {
    auto message = std::make_unique<Message>();
    message->path = path;
    message->absolute = AbsolutePath(path);
    message->time = QDateTime::currentMSecsSinceEpoch();
    if (!sessionActive_ || needCopy_.exchange(false)) {
        message->kind = sessionActive_ ? Message::Kind::Restart : Message::Kind::Start;
        sessionActive_ = true;
        // From the file when it is still the one the list was read from or saved to: the writer reads it on its
        // own thread. Otherwise from a copy of the list as it stands, this change included.
        message->base = base_;
        if (base_ == Base::File && IdentityOf(basePath_) == baseIdentity_) {
            message->identity = baseIdentity_;
            message->file = basePath_;
        } else {
            message->base = Base::Unknown;
            message->copy = CopyOf(table);
            Post(std::move(message));
            return;
        }
        const Message& start = *message;
        auto next = std::make_unique<Message>();
        next->path = start.path;
        next->absolute = start.absolute;
        next->time = start.time;
        Post(std::move(message));
        message = std::move(next);
    }
    message->kind = Message::Kind::Change;
    message->change = change;
    message->step = step;
    Post(std::move(message));
}

void RecoveryWriter::Saved(const QString& path) {
    if (sessionActive_) {
        auto message = std::make_unique<Message>();
        message->kind = Message::Kind::Saved;
        Post(std::move(message));
        sessionActive_ = false;
        // Saved changes are not to be offered back, whatever happens next.
        Flush();
    }
    BaseIsFile(path);
}

void RecoveryWriter::Replaced() {
    if (sessionActive_) {
        auto message = std::make_unique<Message>();
        message->kind = Message::Kind::Replaced;
        Post(std::move(message));
        sessionActive_ = false;
    }
    // Until the open says what the list then is.
    base_ = Base::Unknown;
}

void RecoveryWriter::Discard(const QString& session, std::unique_ptr<SessionLock> lock) {
    auto message = std::make_unique<Message>();
    message->kind = Message::Kind::Discard;
    message->session = session;
    message->lock = std::move(lock);
    Post(std::move(message));
}

void RecoveryWriter::Adopt(const QString& session, std::unique_ptr<SessionLock> lock) {
    Replaced();
    auto message = std::make_unique<Message>();
    message->kind = Message::Kind::Adopt;
    message->session = session;
    message->lock = std::move(lock);
    Post(std::move(message));
    sessionActive_ = true;
    needCopy_ = false;
}

void RecoveryWriter::Post(std::unique_ptr<Message> message) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(message));
        ++posted_;
    }
    wake_.notify_one();
}

void RecoveryWriter::Flush() {
    std::unique_lock lock(mutex_);
    const uint64_t until = posted_;
    done_.wait(lock, [&] { return written_ >= until; });
}

void RecoveryWriter::Run(std::stop_token stop) {
    for (;;) {
        std::deque<std::unique_ptr<Message>> batch;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, stop, [&] { return !queue_.empty(); });
            if (queue_.empty()) {
                return;
            }
            batch.swap(queue_);
        }
        for (const std::unique_ptr<Message>& message : batch) {
            Handle(*message);
        }
        Write();
        {
            const std::lock_guard lock(mutex_);
            written_ += batch.size();
        }
        done_.notify_all();
    }
}

void RecoveryWriter::Handle(Message& message) {
    switch (message.kind) {
    case Message::Kind::Start:
    case Message::Kind::Restart: {
        if (message.kind == Message::Kind::Start || !session_) {
            Close(false);
            QDir().mkpath(folder_);
            session_ = std::make_unique<Session>();
            // When it began, the process, and how many sessions this process began before it.
            static int begun = 0;
            session_->name = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")) + '-' +
                             QString::number(QCoreApplication::applicationPid()) + '-' + QString::number(++begun);
            session_->lock = SessionLock::Take(folder_, session_->name);
            Prune();
        }
        Session& s = *session_;
        s.broken = !s.lock;
        s.needSnapshot = true;
        s.dirty = true;
        s.info.path = message.path;
        s.info.absolutePath = message.absolute;
        if (message.copy) {
            s.list = std::move(message.copy);
            // The copy holds the change that began the session.
            ++s.info.changes;
            s.info.lastChange = message.time;
        } else {
            s.list = std::make_unique<GoodsTable>();
            if (message.base == Base::File) {
                const QString& file = message.file;
                if (LoadListFile(file, *s.list) != ListError::None || IdentityOf(file) != message.identity) {
                    s.broken = true;
                    needCopy_ = true;
                }
            }
        }
        break;
    }
    case Message::Kind::Change: {
        if (!session_ || session_->broken) {
            break;
        }
        Session& s = *session_;
        if (message.step == ListChanges::Step::Undo) {
            message.change->Undo(*s.list);
        } else {
            message.change->Redo(*s.list);
        }
        ++s.info.changes;
        s.info.lastChange = message.time;
        s.info.path = message.path;
        s.info.absolutePath = message.absolute;
        const SlotRange range = message.change->Slots();
        s.pending.push_back(range);
        if (range.to - range.from > kFramePositions) {
            s.needSnapshot = true;
        }
        s.dirty = true;
        break;
    }
    case Message::Kind::Saved:
        Close(true);
        break;
    case Message::Kind::Replaced:
        if (session_) {
            session_->info.replaced = true;
            session_->dirty = true;
            Write();
        }
        Close(false);
        break;
    case Message::Kind::Discard:
        RemoveSession(folder_, message.session);
        break;
    case Message::Kind::Adopt: {
        Close(false);
        std::optional<RecoveredList> recovered = RecoverSession(folder_, message.session);
        session_ = std::make_unique<Session>();
        Session& s = *session_;
        s.name = message.session;
        s.lock = std::move(message.lock);
        s.broken = !recovered || !s.lock;
        if (recovered) {
            s.info = recovered->info;
            s.info.replaced = false;
            s.list = std::move(recovered->table);
            s.dirty = true;
        } else {
            needCopy_ = true;
        }
        break;
    }
    }
}

void RecoveryWriter::Close(bool remove) {
    if (session_ && remove) {
        RemoveSession(folder_, session_->name);
    }
    session_.reset();
}

void RecoveryWriter::Write() {
    if (!session_ || session_->broken || !session_->dirty) {
        return;
    }
    Session& s = *session_;
    s.dirty = false;
    int positions = 0;
    for (const SlotRange& range : s.pending) {
        positions += range.to - range.from;
    }
    if (s.needSnapshot || positions > kFramePositions || s.frames.size() > kJournalFold) {
        WriteSnapshot();
    } else {
        // Ranges that overlap or touch become one, so that each record is written once.
        std::sort(s.pending.begin(), s.pending.end(),
                  [](const SlotRange& a, const SlotRange& b) { return a.from < b.from; });
        JournalFrame frame{s.list->itemCount(), {}};
        for (const SlotRange& range : s.pending) {
            if (!frame.ranges.empty() && range.from <= frame.ranges.back().to) {
                frame.ranges.back().to = std::max(frame.ranges.back().to, range.to);
            } else if (range.to > range.from) {
                frame.ranges.push_back(range);
            }
        }
        EncodeFrame(*s.list, frame, s.frames);
        ++s.frameCount;
        WriteJournal();
    }
    s.pending.clear();
}

void RecoveryWriter::WriteSnapshot() {
    Session& s = *session_;
    const EncodedList encoded = EncodeList(*s.list);
    if (encoded.error != ListError::None) {
        return;
    }
    const uint32_t previous = s.info.generation;
    const bool hadSnapshot = s.snapshotSize > 0 || !s.snapshotHash.isEmpty();
    s.info.generation = previous + 1;
    if (SaveFileSafely(SnapshotPath(folder_, s.name, s.info.generation), encoded.bytes) != ListError::None) {
        s.info.generation = previous;
        return;
    }
    s.snapshotSize = encoded.bytes.size();
    s.snapshotHash = QCryptographicHash::hash(encoded.bytes, QCryptographicHash::Sha1);
    s.frames.clear();
    s.frameCount = 0;
    s.needSnapshot = false;
    WriteJournal();
    // The journal now names the new snapshot; an adopted session's old one goes as well.
    if (hadSnapshot || previous > 0) {
        QFile::remove(SnapshotPath(folder_, s.name, previous));
    }
}

void RecoveryWriter::WriteJournal() {
    const Session& s = *session_;
    // A failed write leaves the journal before it whole; the next change writes everything again.
    static_cast<void>(SaveFileSafely(JournalPath(folder_, s.name),
                                     EncodeJournal(s.info, s.snapshotSize, s.snapshotHash, s.frames, s.frameCount)));
}

void RecoveryWriter::Prune() {
    // Other programs' sessions are left alone: EndedSessions lists only those whose program has ended.
    std::vector<SessionInfo> ended = EndedSessions(folder_);
    const size_t others = kSessionsKept - 1;
    for (size_t i = others; i < ended.size(); ++i) {
        if (const std::unique_ptr<SessionLock> lock = SessionLock::Take(folder_, ended[i].session)) {
            RemoveSession(folder_, ended[i].session);
        }
    }
}
