#pragma once

#include "changes/ListChanges.h"
#include "changes/RecoveryStore.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

// Keeps the recovery store of the list in memory up to date. The window thread only tells it what happened, in a
// few microseconds; a thread of its own applies each change to a copy of the list it keeps, writes what the
// change wrote to the session's journal (a new snapshot when that is cheaper) and syncs it, at once after each
// change. The list's own file is never written here.
class RecoveryWriter {
public:
    explicit RecoveryWriter(QString folder);
    // Writes what it was told, then stops. The session stays: the program ended with the changes unsaved.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // What the list in memory is while it has no unsaved change: the file at `path` as it is on disk now (after
    // an open or a save), or no file (a list never saved, or one a refused open left in place). A session that
    // begins from no file begins from a copy of the list, made on the window thread.
    void BaseIsFile(const QString& path);
    void BaseIsUnknown();

    // A change made, undone or redone; `table` holds it already, and `path` is the list's file name. The first
    // change after an open or a save begins a session.
    void Changed(const ChangePtr& change, ListChanges::Step step, const GoodsTable& table, const QString& path);
    // The list was saved: its recovery data goes before this returns.
    void Saved(const QString& path);
    // Another list is about to be opened over this one: its session stays, to be offered when it is opened again.
    void Replaced();
    // Declined: the session's data goes.
    void Discard(const QString& session, std::unique_ptr<SessionLock> lock);
    // The user took the recovered list: its session goes on here, as if its changes had been made in this run.
    void Adopt(const QString& session, std::unique_ptr<SessionLock> lock);

    // Waits until everything told so far is on disk.
    void Flush();
    const QString& folder() const { return folder_; }

private:
    struct Message;
    struct Session;
    void Post(std::unique_ptr<Message> message);
    void Run(std::stop_token stop);
    void Handle(Message& message);
    void Write();
    void WriteSnapshot();
    void WriteJournal();
    void Close(bool remove);
    void Prune();

    const QString folder_;

    // The window thread's side.
    enum class Base { File, Unknown };
    Base base_ = Base::Unknown;
    QString basePath_;
    FileIdentity baseIdentity_;
    bool sessionActive_ = false;
    // Set by the writer when the list file it was to start from has changed on disk since it was read: the
    // window thread then hands it a copy of the list.
    std::atomic<bool> needCopy_{false};

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable done_;
    std::deque<std::unique_ptr<Message>> queue_;
    uint64_t posted_ = 0;
    uint64_t written_ = 0;

    // The writer thread's side.
    std::unique_ptr<Session> session_;
    std::jthread thread_;
};
