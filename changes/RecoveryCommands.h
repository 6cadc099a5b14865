#pragma once

#include "changes/ListChanges.h"
#include "listfile/ListError.h"

#include <QString>

#include <functional>

class RecoveryWriter;
struct SessionInfo;

// What the program does with its recovery store as the user works: it hands every change to the writer, and
// offers unsaved changes back at start-up and when their list is opened again.
class RecoveryCommands {
public:
    struct Windows {
        // Asks in the confirmation dialog; true when the user agreed.
        std::function<bool(const QString& question)> confirm;
        // Shows the list in memory as the list of `path`, as an open does.
        std::function<void(const QString& path)> showList;
        // The list's file name as the save command holds it.
        std::function<QString()> currentPath;
    };

    RecoveryCommands(ListChanges& changes, RecoveryWriter& writer, Windows windows);

    // Once the splash has gone: the list the program last ended with unsaved changes, if any.
    void OfferAtStart();
    // Before the list at `path` is opened over the one in memory, whose changes stay recoverable. True when the
    // user took back the unsaved changes of `path`: the list holds them now, and the file is not to be read.
    bool BeforeOpen(const QString& path);
    void Opened(const QString& path, ListError error);
    void Saved(const QString& path);
    void Changed(const ChangePtr& change, ListChanges::Step step);

private:
    // Asks about the session; takes its list or lets its data go. False when it was not offered (another copy
    // of the program took it, or it is damaged) or was declined.
    bool Offer(const SessionInfo& info);

    ListChanges& changes_;
    RecoveryWriter& writer_;
    Windows windows_;
};
