// A save killed at any moment must leave the list file as it was or the whole new list, never a torn one,
// and the backup as it was or the previous file. The save runs in a child process killed with SIGKILL.
#include "listfile/ListFile.h"

#include "DiskFiles.h"
#include "FaultyDisk.h"
#include "support/TestCases.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ::PrintTo;

// 1500 positions, every line in use, every text 255 bytes: the longest save there is.
void FillWorst(GoodsTable& table) {
    table.SetItemCount(kMaxItems);
    for (int i = 0; i < kMaxItems; ++i) {
        zemb& item = table[i];
        item.name = std::string(255, static_cast<char>(0xC0 + i % 64));
        item.monthStart = i;
        for (int j = 0; j < kMaxLines; ++j) {
            item.receipts[j] = {std::string(255, 'R'), j, std::string(255, 'n')};
            item.dispatches[j] = {std::string(255, 'D'), -j, std::string(255, 'm')};
        }
        item.receiptCount = kMaxLines;
        item.dispatchCount = kMaxLines;
    }
}

QByteArray SmallList(const char* name) {
    GoodsTable table;
    table[0].name = name;
    table.SetItemCount(1);
    return EncodeList(table).bytes;
}

// A child that saves `table` to `path` through `disk` once told to; the parent kills it `after` nanoseconds
// later, or lets it finish when `after` is negative. Returns how long the child ran.
qint64 SaveInChild(const QString& path, const GoodsTable& table, DiskCalls& disk, qint64 after) {
    int go[2];
    if (::pipe(go) != 0) {
        ADD_FAILURE() << "no pipe";
        return 0;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        char byte = 0;
        ::close(go[1]);
        const bool told = ::read(go[0], &byte, 1) == 1;
        ::_exit(told && SaveListFile(path, table, disk) == ListError::None ? 0 : 1);
    }
    ::close(go[0]);
    QElapsedTimer timer;
    timer.start();
    const bool told = ::write(go[1], "g", 1) == 1;
    ::close(go[1]);
    if (told && after >= 0) {
        const timespec pause{static_cast<time_t>(after / 1000000000), static_cast<long>(after % 1000000000)};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const qint64 ran = timer.nsecsElapsed();
    EXPECT_TRUE(told);
    EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) || (WIFSIGNALED(status) && after >= 0))
        << "status " << status;
    return ran;
}

// The file systems a save meets: the usual, one that makes no file without a name (the new list is written
// under a name then), and one without hard links either (the backup is a copy then).
struct FileSystem {
    const char* name;
    bool unnamedFiles;
    bool hardLinks;
};

class SaveKilled : public testing::TestWithParam<FileSystem> {};

TEST_P(SaveKilled, LeavesTheOldFileOrTheWholeNewListAtAnyMoment) {
    FaultyDisk disk;
    disk.unnamedFiles = GetParam().unnamedFiles;
    disk.hardLinks = GetParam().hardLinks;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("list.zmb");
    const QString backup = path + ".bak";
    GoodsTable table;
    FillWorst(table);
    const QByteArray newBytes = EncodeList(table).bytes;
    const QByteArray oldBytes = SmallList("old");
    const QByteArray olderBytes = SmallList("older");
    auto reset = [&] {
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            QFile::remove(dir.filePath(name));
        }
        WriteFile(path, oldBytes);
        WriteFile(backup, olderBytes);
    };

    // One whole save tells where the moments fall.
    reset();
    const qint64 whole = SaveInChild(path, table, disk, -1);
    ASSERT_EQ(ReadFile(path), newBytes);
    ASSERT_EQ(ReadFile(backup), oldBytes);

    constexpr int kMoments = 20;
    int keptOld = 0;
    int leftovers = 0;
    for (int k = 0; k < kMoments; ++k) {
        reset();
        const qint64 after = whole * (2 * k + 1) / (2 * kMoments);
        SaveInChild(path, table, disk, after);
        const QByteArray target = ReadFile(path);
        ASSERT_TRUE(target == oldBytes || target == newBytes) << "torn list file after " << after << " ns";
        keptOld += target == oldBytes ? 1 : 0;
        const QByteArray kept = ReadFile(backup);
        // The backup moves on only after the new file is in place.
        ASSERT_TRUE(kept == olderBytes || (target == newBytes && kept == oldBytes)) << "backup after " << after;
        bool previousKept = target == oldBytes || kept == oldBytes;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (name == "list.zmb" || name == "list.zmb.bak") {
                continue;
            }
            // A file whose name does not say it is unfinished is whole: the new list about to be put in
            // place, or the previous file about to become the backup.
            ++leftovers;
            const QByteArray bytes = ReadFile(dir.filePath(name));
            if (name.endsWith(".unfinished")) {
                EXPECT_TRUE(name.startsWith("list.zmb.new-") || name.startsWith("list.zmb.bak.")) << qPrintable(name);
            } else if (name.startsWith("list.zmb.bak.")) {
                EXPECT_EQ(bytes, oldBytes) << qPrintable(name);
                previousKept = true;
            } else {
                EXPECT_TRUE(name.startsWith("list.zmb.new-")) << qPrintable(name);
                EXPECT_EQ(bytes, newBytes) << qPrintable(name);
            }
        }
        EXPECT_TRUE(previousKept) << "the previous file is gone after " << after << " ns";
        // The next save clears whatever the killed one left.
        GoodsTable small;
        ASSERT_EQ(SaveListFile(path, small), ListError::None);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList({"list.zmb", "list.zmb.bak"}));
    }
    std::printf("%s: save of %lld ms; %d of %d kills kept the old file, %d left a file beside it\n", GetParam().name,
                static_cast<long long>(whole / 1000000), keptOld, kMoments, leftovers);
    EXPECT_GT(keptOld, 0);
}

INSTANTIATE_TEST_SUITE_P(ListFile, SaveKilled,
                         testing::Values(FileSystem{"Usual", true, true}, FileSystem{"NoUnnamedFiles", false, true},
                                         FileSystem{"NoHardLinks", false, false}),
                         CaseName());

} // namespace
