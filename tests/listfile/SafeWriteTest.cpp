// What a save leaves on disk when the disk fails it after the new file is complete, when it is stopped in
// the middle of a write, and what the next save clears of that.
#include "listfile/ListFile.h"

#include "DiskFiles.h"
#include "FaultyDisk.h"
#include "ListFileBytes.h"
#include "support/TestCases.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using ::PrintTo;

class SafeWrite : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        table.SetItemCount(50);
        for (int i = 0; i < table.itemCount(); ++i) {
            table[i].name = "position " + std::to_string(i);
            table[i].receiptCount = 2;
            table[i].receipts[0] = {"N1", i, std::string(100, 'n')};
            table[i].receipts[1] = {"N2", -i, std::string(100, 'm')};
        }
        newBytes = EncodeList(table).bytes;
        Reset();
    }
    void Reset() {
        for (const QString& name : Files()) {
            QFile::remove(dir.filePath(name));
        }
        WriteFile(path, oldBytes);
        WriteFile(backup, olderBytes);
    }
    QStringList Files() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // The files beside the list and its backup.
    QStringList Others() const {
        QStringList others = Files();
        others.removeOne("list.zmb");
        others.removeOne("list.zmb.bak");
        return others;
    }

    QTemporaryDir dir;
    QString path = dir.filePath("list.zmb");
    QString backup = path + ".bak";
    QByteArray oldBytes = ListFileBytes().Int(1).Text("old").Figures(5, 0, 0).bytes;
    QByteArray olderBytes = ListFileBytes().Int(1).Text("older").Figures(4, 0, 0).bytes;
    QByteArray newBytes;
    GoodsTable table;
};

const QRegularExpression kNewList(QStringLiteral("^list\\.zmb\\.new-[0-9A-Za-z]{6}$"));
const QRegularExpression kNewListUnfinished(QStringLiteral("^list\\.zmb\\.new-[0-9A-Za-z]{6}\\.unfinished$"));
const QRegularExpression kPendingBackup(QStringLiteral("^list\\.zmb\\.bak\\.[0-9]{6}$"));
const QRegularExpression kPendingBackupUnfinished(QStringLiteral("^list\\.zmb\\.bak\\.[0-9]{6}\\.unfinished$"));

// A failure once the new file is complete: before it is in place nothing changes; after, the save has
// succeeded and says what fell short.
struct LateFailure {
    const char* name;
    int failedRename;
    bool folderSyncFails;
    ListError result;
};

class SaveFailingLate : public SafeWrite, public testing::WithParamInterface<LateFailure> {};

TEST_P(SaveFailingLate, SaysWhatIsOnDisk) {
    for (const bool unnamedFiles : {true, false}) {
        SCOPED_TRACE(unnamedFiles ? "files without a name" : "named files only");
        Reset();
        FaultyDisk disk;
        disk.unnamedFiles = unnamedFiles;
        disk.failedRename = GetParam().failedRename;
        disk.folderSyncFails = GetParam().folderSyncFails;
        const ListError result = SaveListFile(path, table, disk);
        EXPECT_EQ(result, GetParam().result) << Describe(result);
        if (!IsSaved(result)) {
            EXPECT_EQ(ReadFile(path), oldBytes);
            EXPECT_EQ(ReadFile(backup), olderBytes);
            EXPECT_EQ(Others(), QStringList());
            continue;
        }
        EXPECT_EQ(ReadFile(path), newBytes);
        const bool backupKept = result == ListError::None || result == ListError::SavedNotSynced;
        EXPECT_EQ(ReadFile(backup), backupKept ? oldBytes : olderBytes);
        const QStringList others = Others();
        if (backupKept) {
            EXPECT_EQ(others, QStringList());
        } else {
            // The previous file stays, under the name it was to be renamed from.
            ASSERT_EQ(others.size(), 1);
            EXPECT_TRUE(kPendingBackup.match(others[0]).hasMatch()) << qPrintable(others[0]);
            EXPECT_EQ(ReadFile(dir.filePath(others[0])), oldBytes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ListFile, SaveFailingLate,
                         testing::Values(LateFailure{"ListCannotBePutInPlace", 0, false, ListError::CommitFailed},
                                         LateFailure{"BackupCannotBeRenamed", 1, false, ListError::SavedWithoutBackup},
                                         LateFailure{"FolderCannotBeSynced", -1, true, ListError::SavedNotSynced},
                                         LateFailure{"NeitherBackupNorSync", 1, true,
                                                     ListError::SavedWithoutBackupNotSynced}),
                         CaseName());

// A save stopped dead in a write, as by `kill -9` or a power cut.
struct Interruption {
    const char* name;
    bool unnamedFiles;
    bool hardLinks;
    // Where the writes stop: into the new list, or so many bytes into the backup's copy after it.
    bool inTheBackup;
    // What stays beside the list and its backup, each matched by one pattern in order, and whether it is
    // complete (the new list or the previous file) or may be anything.
    std::vector<const QRegularExpression*> left;
};

class SaveInterrupted : public SafeWrite, public testing::WithParamInterface<Interruption> {};

TEST_P(SaveInterrupted, LeavesOnlyWhatItsNameSaysAndTheNextSaveClearsIt) {
    const Interruption& cut = GetParam();
    const pid_t child = ::fork();
    if (child == 0) {
        FaultyDisk disk;
        disk.unnamedFiles = cut.unnamedFiles;
        disk.hardLinks = cut.hardLinks;
        disk.writeLimit = cut.inTheBackup ? newBytes.size() + 3 : newBytes.size() / 2;
        disk.killAtLimit = true;
        ::_exit(static_cast<int>(SaveListFile(path, table, disk)));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    EXPECT_EQ(ReadFile(path), oldBytes);
    EXPECT_EQ(ReadFile(backup), olderBytes);
    QStringList others = Others();
    ASSERT_EQ(static_cast<size_t>(others.size()), cut.left.size()) << qPrintable(others.join(' '));
    std::sort(others.begin(), others.end());
    for (size_t i = 0; i < cut.left.size(); ++i) {
        const QString& name = others[static_cast<qsizetype>(i)];
        EXPECT_TRUE(cut.left[i]->match(name).hasMatch()) << qPrintable(name);
        // Only a file whose name says it is unfinished may be partial.
        if (cut.left[i] == &kNewList) {
            EXPECT_EQ(ReadFile(dir.filePath(name)), newBytes);
        } else if (cut.left[i] == &kPendingBackup) {
            EXPECT_EQ(ReadFile(dir.filePath(name)), oldBytes);
        }
    }

    table[0].name = "again";
    ASSERT_EQ(SaveListFile(path, table), ListError::None);
    EXPECT_EQ(ReadFile(path), EncodeList(table).bytes);
    EXPECT_EQ(ReadFile(backup), oldBytes);
    EXPECT_EQ(Others(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    ListFile, SaveInterrupted,
    testing::Values(
        Interruption{"NewListWithoutAName", true, true, false, {}},
        Interruption{"NewListUnderAName", false, true, false, {&kNewListUnfinished}},
        Interruption{"BackupCopy", false, false, true, {&kPendingBackupUnfinished, &kNewList}},
        Interruption{
            "BackupCopyBesideANewListWithoutAName", true, false, true, {&kPendingBackupUnfinished, &kNewList}}),
    CaseName());

// The next save clears what earlier saves of the same list left, and nothing else: not another list's,
// not a name that only looks alike, not a file a save still running holds, not another user's.
// A save killed after it named the previous file as its backup and before it put the new one in place leaves a
// second name of the list itself; the next save takes that very file as its own backup and must still clear it.
TEST_F(SafeWrite, NextSaveClearsASecondNameOfTheListItReplaces) {
    ASSERT_TRUE(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(dir.filePath("list.zmb.bak.123456")).constData()) == 0);
    ASSERT_EQ(SaveListFile(path, table), ListError::None);
    EXPECT_EQ(Others(), QStringList());
    EXPECT_EQ(ReadFile(path), newBytes);
    EXPECT_EQ(ReadFile(backup), oldBytes);
}

TEST_F(SafeWrite, NextSaveClearsOnlyTheLeftoversOfThisList) {
    const QStringList leftovers = {"list.zmb.new-Ab12Cd", "list.zmb.new-Xy98Zw.unfinished", "list.zmb.bak.123456",
                                   "list.zmb.bak.654321.unfinished"};
    QStringList kept = {"list.zmb.new-Ab12Cd.txt",
                        "list.zmb.new-Ab1.unfinished",
                        "list.zmb.bak.12345a",
                        "list.zmb.backup",
                        "list.zmb.new-Ab12Cd.unfinished.1",
                        "other.zmb.new-Ab12Cd",
                        "other.zmb.bak.123456.unfinished",
                        "list.zmb.new-Ab12Cd.UNFINISHED",
                        "xlist.zmb.bak.123456"};
    for (const QString& name : leftovers + kept) {
        WriteFile(dir.filePath(name), "left");
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("list.zmb.new-Folder"));
    QTemporaryDir elsewhere;
    WriteFile(elsewhere.filePath("target"), "target");
    ASSERT_TRUE(QFile::link(elsewhere.filePath("target"), dir.filePath("list.zmb.new-Linked")));
    kept << "list.zmb.new-Linked";
    // A save running in another process holds its file locked as long as it may still use it.
    const QString running = dir.filePath("list.zmb.new-Run123.unfinished");
    WriteFile(running, "being written");
    kept << "list.zmb.new-Run123.unfinished";
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(QFile::encodeName(running).constData(), O_RDONLY);
        if (fd >= 0 && ::flock(fd, LOCK_EX) == 0) {
            ::pause();
        }
        ::_exit(1);
    }
    const QString foreign = dir.filePath("list.zmb.bak.999999");
    WriteFile(foreign, "another user's");
    if (::geteuid() == 0 && ::chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0) {
        kept << "list.zmb.bak.999999";
    } else {
        QFile::remove(foreign);
    }
    // Until the child holds the lock.
    for (int i = 0; i < 500; ++i) {
        const int fd = ::open(QFile::encodeName(running).constData(), O_RDONLY);
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        if (locked) {
            break;
        }
        ::usleep(2000);
    }

    ASSERT_EQ(SaveListFile(path, table), ListError::None);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);

    kept.sort();
    EXPECT_EQ(Others(), kept);
    for (const QString& name : kept) {
        EXPECT_FALSE(ReadFile(dir.filePath(name)).isEmpty()) << qPrintable(name);
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("list.zmb.new-Folder")).isDir());
    EXPECT_EQ(ReadFile(elsewhere.filePath("target")), "target");
    EXPECT_EQ(ReadFile(path), newBytes);
    EXPECT_EQ(ReadFile(backup), oldBytes);
}

} // namespace
