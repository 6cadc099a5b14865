#include "changes/RecoveryStore.h"
#include "changes/ListChanges.h"
#include "changes/RecoveryWriter.h"
#include "listfile/ListCodec.h"
#include "listfile/ListFile.h"

#include "support/ListBuilder.h"
#include "support/TestCases.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>
#include <memory>
#include <optional>

namespace {

QByteArray Bytes(const GoodsTable& table) {
    return EncodeList(table).bytes;
}

// A list in memory with its change layer wired to a recovery writer, as the main window has them.
class RecoveryFixture : public testing::Test {
protected:
    void SetUp() override {
        QDir::setCurrent(work.path());
        folder = work.path() + "/state/mirval";
        StartWriter();
    }
    void StartWriter() {
        writer = std::make_unique<RecoveryWriter>(folder);
        changes.onChange = [this](const ChangePtr& change, ListChanges::Step step) {
            writer->Changed(change, step, table, path);
        };
    }
    // The program ends as a kill would leave it: what was written stays, the session's lock goes.
    void EndProgram() {
        writer->Flush();
        writer.reset();
    }
    std::optional<RecoveredList> RecoverOnly() {
        const std::vector<SessionInfo> ended = EndedSessions(folder);
        EXPECT_EQ(ended.size(), 1u);
        if (ended.empty()) {
            return std::nullopt;
        }
        return RecoverSession(folder, ended.front().session);
    }
    QStringList Files() const { return QDir(folder).entryList(QDir::Files); }

    QTemporaryDir work;
    QString folder;
    QString path = QStringLiteral("Список.zmb");
    GoodsTable table;
    ListChanges changes{table};
    std::unique_ptr<RecoveryWriter> writer;
};

// Small changes go to the journal, large ones to a new snapshot; whichever, the recovered list is the list after
// the last change, and the info says which list, how many changes and when.
TEST_F(RecoveryFixture, TheRecoveredListIsTheListAfterTheLastChange) {
    ListBuilder(table).Position("Хлеб", 10).Receipt("П-1", 5).Position("Соль", 2);
    ASSERT_EQ(SaveListFile(path, table), ListError::None);
    writer->BaseIsFile(path);
    static_cast<void>(changes.StoreSale(0, 7, 3));
    static_cast<void>(changes.AppendLine(1, LineKind::Dispatch, {"О-1", 1, "брак"}));
    writer->Flush();
    static_cast<void>(changes.StartNewMonth());
    changes.Undo();
    static_cast<void>(changes.DeletePosition(0));
    static_cast<void>(changes.AddPosition("\xCC", false, "", 0, ""));
    changes.Undo();
    const QByteArray expected = Bytes(table);
    EndProgram();

    const std::optional<RecoveredList> recovered = RecoverOnly();
    ASSERT_TRUE(recovered);
    EXPECT_EQ(Bytes(*recovered->table), expected);
    EXPECT_EQ(recovered->info.path, path);
    EXPECT_EQ(recovered->info.absolutePath, QDir::current().absoluteFilePath(path));
    EXPECT_EQ(recovered->info.changes, 7u);
    EXPECT_FALSE(recovered->info.replaced);
    // The list file itself was never written.
    GoodsTable onDisk;
    ASSERT_EQ(LoadListFile(path, onDisk), ListError::None);
    EXPECT_EQ(onDisk.itemCount(), 2);
    EXPECT_EQ(onDisk[0].sales[6], 0);
}

// Another program saved over the list file after it was read: the session starts from the list in memory, not
// from the file.
TEST_F(RecoveryFixture, AFileChangedOnDiskIsNotTakenForTheList) {
    ListBuilder(table).Position("Хлеб", 10);
    ASSERT_EQ(SaveListFile(path, table), ListError::None);
    writer->BaseIsFile(path);
    GoodsTable other;
    ListBuilder(other).Position("Чужой").Position("Список");
    ASSERT_EQ(SaveListFile(path, other), ListError::None);
    static_cast<void>(changes.StoreSale(0, 1, 4));
    const QByteArray expected = Bytes(table);
    EndProgram();
    const std::optional<RecoveredList> recovered = RecoverOnly();
    ASSERT_TRUE(recovered);
    EXPECT_EQ(Bytes(*recovered->table), expected);
}

// A save takes the session away; the next change begins another one from the saved file.
TEST_F(RecoveryFixture, ASaveRemovesTheSession) {
    ListBuilder(table).Position("Хлеб");
    static_cast<void>(changes.StoreSale(0, 1, 4));
    writer->Flush();
    EXPECT_FALSE(Files().filter(".journal").isEmpty());
    ASSERT_EQ(SaveListFile(path, table), ListError::None);
    writer->Saved(path);
    writer->Flush();
    EXPECT_TRUE(Files().filter(".journal").isEmpty()) << Files().join(' ').toStdString();
    static_cast<void>(changes.StoreSale(0, 2, 5));
    const QByteArray expected = Bytes(table);
    EndProgram();
    const std::optional<RecoveredList> recovered = RecoverOnly();
    ASSERT_TRUE(recovered);
    EXPECT_EQ(Bytes(*recovered->table), expected);
    EXPECT_EQ(recovered->info.changes, 1u);
}

// While a program runs, its sessions are nobody else's: another program sees them as not ended, and its own
// session is a separate one.
TEST_F(RecoveryFixture, ASecondProgramNeverTouchesTheFirstOnesSession) {
    ListBuilder(table).Position("Хлеб");
    static_cast<void>(changes.StoreSale(0, 1, 4));
    writer->Flush();
    const QStringList first = Files();
    EXPECT_TRUE(EndedSessions(folder).empty());

    GoodsTable second;
    ListBuilder(second).Position("Соль");
    ListChanges secondChanges(second);
    RecoveryWriter secondWriter(folder);
    secondChanges.onChange = [&](const ChangePtr& change, ListChanges::Step step) {
        secondWriter.Changed(change, step, second, "Другой.zmb");
    };
    static_cast<void>(secondChanges.StoreSale(0, 3, 9));
    secondWriter.Flush();
    EXPECT_TRUE(EndedSessions(folder).empty());
    for (const QString& file : first) {
        EXPECT_TRUE(Files().contains(file)) << file.toStdString();
    }
    EXPECT_GT(Files().size(), first.size());
}

// A list opened over unsaved changes leaves them as a session marked replaced.
TEST_F(RecoveryFixture, AReplacedListStaysRecoverable) {
    ListBuilder(table).Position("Хлеб");
    static_cast<void>(changes.StoreSale(0, 1, 4));
    writer->Replaced();
    writer->Flush();
    const std::vector<SessionInfo> ended = EndedSessions(folder);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(ended.front().replaced);
}

// Only ten lists are kept: the oldest ended sessions go when another begins.
TEST_F(RecoveryFixture, AtMostTenListsAreKept) {
    ListBuilder(table).Position("Хлеб");
    for (int i = 0; i < 12; ++i) {
        static_cast<void>(changes.StoreSale(0, 1, i + 1));
        writer->Replaced();
        writer->Flush();
    }
    EXPECT_EQ(EndedSessions(folder).size(), 10u) << Files().join(' ').toStdString();
    static_cast<void>(changes.StoreSale(0, 1, 99));
    EndProgram();
    const std::vector<SessionInfo> ended = EndedSessions(folder);
    ASSERT_EQ(ended.size(), 10u);
    const std::optional<RecoveredList> newest = RecoverSession(folder, ended.front().session);
    ASSERT_TRUE(newest);
    EXPECT_EQ((*newest->table)[0].sales[0], 99);
}

struct Damage {
    const char* name;
    const char* file;
    std::function<void(QByteArray&)> damage;
};

class DamagedStore : public RecoveryFixture, public testing::WithParamInterface<Damage> {};

// A store damaged or cut short anywhere is refused whole.
TEST_P(DamagedStore, IsRefusedWhole) {
    ListBuilder(table).Position("Хлеб", 3).Receipt("П-1", 2).Position("Соль");
    static_cast<void>(changes.StoreSale(0, 1, 4));
    writer->Flush();
    static_cast<void>(changes.StoreSale(1, 2, 5));
    EndProgram();
    const std::vector<SessionInfo> ended = EndedSessions(folder);
    ASSERT_EQ(ended.size(), 1u);
    ASSERT_TRUE(RecoverSession(folder, ended.front().session));
    const QString file = QString::fromLatin1(GetParam().file) == "journal"
                             ? JournalPath(folder, ended.front().session)
                             : SnapshotPath(folder, ended.front().session, ended.front().generation);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    GetParam().damage(bytes);
    f.resize(0);
    f.seek(0);
    f.write(bytes);
    f.close();
    EXPECT_FALSE(RecoverSession(folder, ended.front().session));
}

INSTANTIATE_TEST_SUITE_P(
    RecoveryStore, DamagedStore,
    testing::Values(Damage{"JournalEmpty", "journal", [](QByteArray& b) { b.clear(); }},
                    Damage{"JournalCutInTheHead", "journal", [](QByteArray& b) { b.truncate(12); }},
                    Damage{"JournalCutInTheFrames", "journal", [](QByteArray& b) { b.chop(30); }},
                    Damage{"JournalLastByteGone", "journal", [](QByteArray& b) { b.chop(1); }},
                    Damage{"JournalByteChanged", "journal", [](QByteArray& b) { b[b.size() / 2] ^= 0x20; }},
                    Damage{"JournalGrown", "journal", [](QByteArray& b) { b.append('\0'); }},
                    Damage{"SnapshotCut", "snapshot", [](QByteArray& b) { b.chop(5); }},
                    Damage{"SnapshotByteChanged", "snapshot", [](QByteArray& b) { b[8] ^= 0x01; }},
                    Damage{"SnapshotEmpty", "snapshot", [](QByteArray& b) { b.clear(); }}),
    CaseName());

// A journal whose hash is right but whose frames break the list's rules is refused as well.
TEST(RecoveryStore, AWellHashedJournalWithBadFramesIsRefused) {
    QTemporaryDir work;
    const QString folder = work.path();
    GoodsTable table;
    ListBuilder(table).Position("Хлеб");
    const QByteArray snapshot = EncodeList(table).bytes;
    ASSERT_EQ(SaveFileSafely(SnapshotPath(folder, "s", 1), snapshot), ListError::None);
    SessionInfo info;
    info.generation = 1;
    const QByteArray hash = QCryptographicHash::hash(snapshot, QCryptographicHash::Sha1);
    const auto journal = [&](int32_t itemCount, SlotRange range, int32_t to = -1) {
        QByteArray frames;
        EncodeFrame(table, {itemCount, {range}}, frames);
        // The range's end, written over: count, ranges, from, to (big-endian).
        if (to >= 0) {
            qToBigEndian(to, frames.data() + 12);
        }
        return EncodeJournal(info, snapshot.size(), hash, frames, 1);
    };
    ASSERT_EQ(SaveFileSafely(JournalPath(folder, "s"), journal(1, {0, 1})), ListError::None);
    EXPECT_TRUE(RecoverSession(folder, "s"));
    // A position beyond the count the frame gives.
    ASSERT_EQ(SaveFileSafely(JournalPath(folder, "s"), journal(0, {0, 1})), ListError::None);
    EXPECT_FALSE(RecoverSession(folder, "s"));
    // A count that leaves a position behind it unwritten.
    ASSERT_EQ(SaveFileSafely(JournalPath(folder, "s"), journal(0, {1, 1})), ListError::None);
    EXPECT_FALSE(RecoverSession(folder, "s"));
    ASSERT_EQ(SaveFileSafely(JournalPath(folder, "s"), journal(1, {0, 1}, kMaxItems + 1)), ListError::None);
    EXPECT_FALSE(RecoverSession(folder, "s"));
}

TEST(RecoveryStore, TheFolderFollowsXdgStateHome) {
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/tmp/state");
    EXPECT_EQ(RecoveryFolder(), "/tmp/state/mirval");
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(RecoveryFolder(), QDir::homePath() + "/.local/state/mirval");
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(RecoveryFolder(), QDir::homePath() + "/.local/state/mirval");
    if (!saved.isNull()) {
        qputenv("XDG_STATE_HOME", saved);
    }
}

} // namespace
