#include "changes/RecoveryCommands.h"

#include "changes/RecoveryStore.h"
#include "changes/RecoveryWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <utility>

RecoveryCommands::RecoveryCommands(ListChanges& changes, RecoveryWriter& writer, Windows windows)
    : changes_(changes), writer_(writer), windows_(std::move(windows)) {}

void RecoveryCommands::OfferAtStart() {
    for (const SessionInfo& info : EndedSessions(writer_.folder())) {
        // A list another list was opened over waits until it is opened again.
        if (!info.replaced) {
            Offer(info);
            return;
        }
    }
}

bool RecoveryCommands::BeforeOpen(const QString& path) {
    writer_.Replaced();
    // The replaced list's session ends here, so that opening that same list again offers it.
    writer_.Flush();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const SessionInfo& info : EndedSessions(writer_.folder())) {
        if (info.absolutePath == absolute) {
            return Offer(info);
        }
    }
    return false;
}

bool RecoveryCommands::Offer(const SessionInfo& info) {
    const QString folder = writer_.folder();
    std::unique_ptr<SessionLock> lock = SessionLock::Take(folder, info.session);
    if (!lock) {
        return false;
    }
    std::optional<RecoveredList> recovered = RecoverSession(folder, info.session);
    // A damaged store is refused whole, like a damaged list file: not offered, and left where it is.
    if (!recovered) {
        return false;
    }
    const QString name = QFileInfo(info.path).fileName();
    const QString last =
        QDateTime::fromMSecsSinceEpoch(info.lastChange).toLocalTime().toString(QStringLiteral("dd.MM HH:mm"));
    const QString question =
        QString::fromUtf8("Восстановить несохранённые изменения списка %1 (%2 изм., последнее %3)?")
            .arg(name)
            .arg(info.changes)
            .arg(last);
    if (!windows_.confirm(question)) {
        RemoveSession(folder, info.session);
        return false;
    }
    GoodsTable& table = changes_.table;
    GoodsTable& taken = *recovered->table;
    const int count = taken.itemCount();
    std::swap(table.items, taken.items);
    taken.SetItemCount(table.itemCount());
    table.SetItemCount(count);
    changes_.StartHistory();
    writer_.Adopt(info.session, std::move(lock));
    // The name as the program held it, unless it meant another file from here.
    const bool sameHere = QFileInfo(info.path).absoluteFilePath() == info.absolutePath;
    windows_.showList(sameHere ? info.path : info.absolutePath);
    return true;
}

void RecoveryCommands::Opened(const QString& path, ListError error) {
    if (error == ListError::None) {
        writer_.BaseIsFile(path);
    } else {
        writer_.BaseIsUnknown();
    }
}

void RecoveryCommands::Saved(const QString& path) {
    writer_.Saved(path);
}

void RecoveryCommands::Changed(const ChangePtr& change, ListChanges::Step step) {
    writer_.Changed(change, step, changes_.table, windows_.currentPath());
}
