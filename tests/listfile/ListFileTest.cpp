#include "listfile/ListFile.h"

#include "DiskFiles.h"
#include "FaultyDisk.h"
#include "ListFileBytes.h"
#include "MemoryProbes.h"
#include "support/ReportsEmpty.h"
#include "support/TestCases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <linux/fs.h>
#include <ostream>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ::PrintTo;

// A list large enough that its file takes many kilobytes.
void FillList(GoodsTable& table, int count) {
    table.SetItemCount(count);
    for (int i = 0; i < count; ++i) {
        table[i].name = "position " + std::to_string(i);
        table[i].monthStart = -i;
        table[i].receiptCount = 3;
        for (int j = 0; j < 3; ++j) {
            table[i].receipts[j] = {"N" + std::to_string(j), j, std::string(40, 'n')};
        }
    }
}

// Every save failure must leave the old file exactly as it was and no temporary file beside it.
class SaveListFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("list.zmb");
        backup = path + ".bak";
        oldBytes = ListFileBytes().Int(1).Text("old").Figures(5, 0, 0).bytes;
        olderBytes = ListFileBytes().Int(1).Text("older").Figures(4, 0, 0).bytes;
        WriteFile(path, oldBytes);
        WriteFile(backup, olderBytes);
        FillList(table, 200);
    }
    QStringList Files() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // A failed save leaves the list file and its backup byte for byte, and nothing beside them.
    void ExpectOldFileKept() const {
        EXPECT_EQ(ReadFile(path), oldBytes);
        EXPECT_EQ(ReadFile(backup), olderBytes);
        EXPECT_EQ(Files(), QStringList({"list.zmb", "list.zmb.bak"}));
    }

    QTemporaryDir dir;
    QString path;
    QString backup;
    QByteArray oldBytes;
    QByteArray olderBytes;
    GoodsTable table;
};

TEST_F(SaveListFileTest, ReplacesTheFileKeepingThePreviousOneAsBackup) {
    ASSERT_EQ(SaveListFile(path, table), ListError::None);
    const QByteArray saved = EncodeList(table).bytes;
    EXPECT_EQ(ReadFile(path), saved);
    EXPECT_EQ(ReadFile(backup), oldBytes);
    EXPECT_EQ(Files(), QStringList({"list.zmb", "list.zmb.bak"}));
    // The backup is a list file like any other.
    const DecodedList previous = LoadListFile(backup);
    ASSERT_NE(previous.table, nullptr) << Describe(previous.error);
    EXPECT_EQ((*previous.table)[0].name, "old");

    // One generation: the next save keeps this save as the backup.
    table[0].name = "second";
    ASSERT_EQ(SaveListFile(path, table), ListError::None);
    EXPECT_EQ(ReadFile(path), EncodeList(table).bytes);
    EXPECT_EQ(ReadFile(backup), saved);
    EXPECT_EQ(Files(), QStringList({"list.zmb", "list.zmb.bak"}));
}

TEST_F(SaveListFileTest, CreatesAFileThatDidNotExistWithNoBackup) {
    const QString fresh = dir.filePath("fresh.zmb");
    ASSERT_EQ(SaveListFile(fresh, table), ListError::None);
    EXPECT_EQ(ReadFile(fresh), EncodeList(table).bytes);
    EXPECT_EQ(Files(), QStringList({"fresh.zmb", "list.zmb", "list.zmb.bak"}));
}

// The program's other files are written without a backup.
TEST_F(SaveListFileTest, PlainSafeWriteKeepsNoBackup) {
    const QString names = dir.filePath("Spisok.xls");
    WriteFile(names, "old names\n");
    ASSERT_EQ(SaveFileSafely(names, "new names\n"), ListError::None);
    EXPECT_EQ(ReadFile(names), "new names\n");
    EXPECT_EQ(Files(), QStringList({"Spisok.xls", "list.zmb", "list.zmb.bak"}));
}

// Where the old file cannot be linked (here it lies on another file system than the name that leads to
// it), the backup is a copy.
TEST_F(SaveListFileTest, BackupIsCopiedWhereItCannotBeLinked) {
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/mirval-XXXXXX"));
    struct stat here {
    }, there{};
    if (!elsewhere.isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &here) != 0 ||
        ::stat(QFile::encodeName(elsewhere.path()).constData(), &there) != 0 || here.st_dev == there.st_dev) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    const QString real = elsewhere.filePath("real.zmb");
    WriteFile(real, oldBytes);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(real, path));

    ASSERT_EQ(SaveListFile(path, table), ListError::None);
    EXPECT_EQ(ReadFile(real), EncodeList(table).bytes);
    EXPECT_EQ(ReadFile(backup), oldBytes);
    EXPECT_FALSE(QFileInfo(backup).isSymLink());
    EXPECT_EQ(Files(), QStringList({"list.zmb", "list.zmb.bak"}));
}

// The same whether the new file is made without a name or under one while it is written; a new file gets the
// mode every new file of this process gets.
TEST_F(SaveListFileTest, KeepsTheModeBitsOfTheReplacedFile) {
    const mode_t mask = ::umask(022);
    for (const bool unnamedFiles : {true, false}) {
        FaultyDisk disk;
        disk.unnamedFiles = unnamedFiles;
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0604), 0);
        ASSERT_EQ(SaveListFile(path, table, disk), ListError::None);
        const QString fresh = dir.filePath(unnamedFiles ? "unnamed.zmb" : "named.zmb");
        ASSERT_EQ(SaveListFile(fresh, table, disk), ListError::None);
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0604u) << unnamedFiles;
        ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0644u) << unnamedFiles;
    }
    ::umask(mask);
}

TEST_F(SaveListFileTest, PathLongerThan255BytesIsAdmitted) {
    const QString folder = QString(100, 'f') + "/" + QString(100, 'g') + "/" + QString(100, 'h');
    ASSERT_TRUE(QDir(dir.path()).mkpath(folder));
    const QString longPath = dir.filePath(folder + "/list.zmb");
    ASSERT_GT(QFile::encodeName(longPath).size(), 300);
    ASSERT_EQ(SaveListFile(longPath, table), ListError::None);
    const DecodedList loaded = LoadListFile(longPath);
    ASSERT_NE(loaded.table, nullptr) << Describe(loaded.error);
    EXPECT_EQ(loaded.table->itemCount(), 200);
}

TEST_F(SaveListFileTest, PathUnderARegularFileCannotBeCreated) {
    EXPECT_EQ(SaveListFile(path + "/inner.zmb", table), ListError::CannotCreate);
    ExpectOldFileKept();
}

TEST_F(SaveListFileTest, PathOfAFolderCannotBeCreated) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.zmb"));
    EXPECT_EQ(SaveListFile(dir.filePath("folder.zmb"), table), ListError::CannotCreate);
    ExpectOldFileKept();
}

TEST_F(SaveListFileTest, TextWithAZeroByteIsRefusedLeavingNothingBehind) {
    table[20].name = std::string("cut\0here", 8);
    EXPECT_EQ(SaveListFile(path, table), ListError::TextHasZeroByte);
    ExpectOldFileKept();
}

struct DeviceFailure {
    const char* name;
    qint64 limit;
    bool reportsError;
    // Whether the file system makes files without a name; without, the new file has one while it is written.
    bool unnamedFiles;
};

class SaveThroughFailingDevice : public SaveListFileTest, public testing::WithParamInterface<DeviceFailure> {};

TEST_P(SaveThroughFailingDevice, KeepsTheOldFile) {
    const qint64 size = EncodeList(table).bytes.size();
    FaultyDisk disk;
    disk.writeLimit = GetParam().limit < 0 ? size + GetParam().limit : GetParam().limit;
    disk.reportsError = GetParam().reportsError;
    disk.unnamedFiles = GetParam().unnamedFiles;
    EXPECT_EQ(SaveListFile(path, table, disk), ListError::WriteFailed);
    ExpectOldFileKept();
}

INSTANTIATE_TEST_SUITE_P(ListFile, SaveThroughFailingDevice,
                         testing::Values(DeviceFailure{"NothingWritten", 0, true, true},
                                         DeviceFailure{"FirstByteOnly", 1, true, true},
                                         DeviceFailure{"HalfWayWithError", 4000, true, true},
                                         DeviceFailure{"HalfWayShortCount", 4000, false, true},
                                         DeviceFailure{"LastByteMissingWithError", -1, true, true},
                                         DeviceFailure{"LastByteMissingShortCount", -1, false, true},
                                         DeviceFailure{"NamedFileNothingWritten", 0, true, false},
                                         DeviceFailure{"NamedFileHalfWayShortCount", 4000, false, false},
                                         DeviceFailure{"NamedFileLastByteMissingWithError", -1, true, false}),
                         CaseName());

TEST_F(SaveListFileTest, FileSizeLimitKeepsTheOldFile) {
    ListError result = ListError::None;
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Applied());
        result = SaveListFile(path, table);
    }
    EXPECT_EQ(result, ListError::WriteFailed) << Describe(result);
    ExpectOldFileKept();
}

// Root ignores a folder's mode bits, so as root the folder is made immutable instead.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : path_(QFile::encodeName(path)) {
        if (::geteuid() != 0) {
            applied_ = ::chmod(path_.constData(), 0555) == 0;
            return;
        }
        applied_ = SetImmutable(true);
        immutable_ = applied_;
    }
    ~ReadOnlyFolder() {
        if (immutable_) {
            SetImmutable(false);
        } else if (applied_) {
            ::chmod(path_.constData(), 0755);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool Applied() const { return applied_; }

private:
    bool SetImmutable(bool on) {
        const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QByteArray path_;
    bool applied_ = false;
    bool immutable_ = false;
};

TEST_F(SaveListFileTest, ReadOnlyFolderKeepsTheOldFile) {
    ListError result = ListError::None;
    {
        ReadOnlyFolder folder(dir.path());
        if (!folder.Applied()) {
            GTEST_SKIP() << "this file system cannot make the folder read-only for this user";
        }
        result = SaveListFile(path, table);
    }
    EXPECT_EQ(result, ListError::CannotCreate) << Describe(result);
    ExpectOldFileKept();
}

// A rename reaches the disk only when its folder is synced: a folder that cannot be synced leaves the new
// file in place, and the save says that it is not sure to survive a power cut. A folder the user may write
// into but not read cannot be opened for the sync; root reads any folder, so the save runs in a child
// process as an ordinary user.
TEST_F(SaveListFileTest, FolderThatCannotBeSyncedSavesUnsynced) {
    const QString folder = dir.filePath("drop");
    ASSERT_TRUE(QDir(dir.path()).mkdir("drop"));
    const QByteArray native = QFile::encodeName(folder);
    const bool root = ::geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    if (root) {
        ASSERT_EQ(::chown(native.constData(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
    }
    ASSERT_EQ(::chmod(native.constData(), 0333), 0);
    const QString target = folder + "/list.zmb";
    const pid_t child = ::fork();
    if (child == 0) {
        if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(255);
        }
        ::_exit(static_cast<int>(SaveListFile(target, table)));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(::chmod(native.constData(), 0755), 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(static_cast<ListError>(WEXITSTATUS(status)), ListError::SavedNotSynced)
        << Describe(static_cast<ListError>(WEXITSTATUS(status)));
    EXPECT_EQ(ReadFile(target), EncodeList(table).bytes);
}

TEST(LoadListFile, MissingFileCannotBeOpened) {
    QTemporaryDir dir;
    EXPECT_EQ(LoadListFile(dir.filePath("absent.zmb")).error, ListError::CannotOpen);
}

// Anything but a regular file is refused at once, before it is opened: opening a pipe nobody writes to
// would wait for a writer, and an endless device would never end.
struct NotAFileCase {
    const char* name;
    std::function<QString(const QTemporaryDir&)> make;
};

QString MakeFifo(const QTemporaryDir& dir) {
    const QString path = dir.filePath("pipe.zmb");
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

QString MakeSocket(const QTemporaryDir& dir) {
    const QString path = dir.filePath("socket.zmb");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (static_cast<size_t>(name.size()) >= sizeof(address.sun_path)) {
        return QString();
    }
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return bound ? path : QString();
}

class LoadRefusesNotAFile : public testing::TestWithParam<NotAFileCase> {};

TEST_P(LoadRefusesNotAFile, AtOnceKeepingTheList) {
    QTemporaryDir dir;
    const QString path = GetParam().make(dir);
    ASSERT_FALSE(path.isEmpty());
    GoodsTable table;
    FillList(table, 3);
    auto load = std::async(std::launch::async, [&] { return LoadListFile(path, table); });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let a reader stuck on the pipe go, so that the test can end.
        ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
        load.wait();
        FAIL() << "the open waited";
    }
    EXPECT_EQ(load.get(), ListError::NotAFile);
    EXPECT_EQ(table.itemCount(), 3);
    EXPECT_EQ(table[2].name, "position 2");
}

INSTANTIATE_TEST_SUITE_P(
    ListFile, LoadRefusesNotAFile,
    testing::Values(NotAFileCase{"Fifo", MakeFifo},
                    NotAFileCase{"LinkToFifo",
                                 [](const QTemporaryDir& dir) {
                                     const QString link = dir.filePath("link.zmb");
                                     return QFile::link(MakeFifo(dir), link) ? link : QString();
                                 }},
                    NotAFileCase{"Socket", MakeSocket},
                    NotAFileCase{"Folder", [](const QTemporaryDir& dir) { return dir.path(); }},
                    NotAFileCase{"EndlessDevice", [](const QTemporaryDir&) { return QStringLiteral("/dev/zero"); }}),
    CaseName());

// A file that another program holds open for writing is not mapped (a truncation would fault the read)
// but read whole, and gives the same list.
TEST(LoadListFile, FileOpenForWritingIsReadWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.zmb");
    GoodsTable table;
    FillList(table, 300);
    ASSERT_EQ(SaveListFile(path, table), ListError::None);
    QFile writer(path);
    ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
    const DecodedList loaded = LoadListFile(path);
    ASSERT_NE(loaded.table, nullptr) << Describe(loaded.error);
    EXPECT_EQ(EncodeList(*loaded.table).bytes, EncodeList(table).bytes);
}

TEST(LoadListFile, LinkToAListFileIsFollowed) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("real.zmb"), ListFileBytes().Int(1).Text("A").Figures(2, 0, 0).bytes);
    ASSERT_TRUE(QFile::link(dir.filePath("real.zmb"), dir.filePath("link.zmb")));
    const DecodedList loaded = LoadListFile(dir.filePath("link.zmb"));
    ASSERT_NE(loaded.table, nullptr) << Describe(loaded.error);
    EXPECT_EQ((*loaded.table)[0].monthStart, 2);
}

TEST(LoadListFile, ZeroLengthFileIsAnEmptyList) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("empty.zmb"), QByteArray());
    const DecodedList loaded = LoadListFile(dir.filePath("empty.zmb"));
    ASSERT_NE(loaded.table, nullptr) << Describe(loaded.error);
    EXPECT_EQ(loaded.table->itemCount(), 0);
}

// The size a file reports is not trusted to be its content: the system's own files say they are empty and
// are not, so a file of size 0 is read to its end and decoded.
TEST(LoadListFile, FileThatSaysItIsEmptyIsReadToItsEnd) {
    const QByteArray bytes = ListFileBytes().Int(1).Text("held").Figures(7, 0, 0).bytes;
    const ReportsEmpty file(bytes);
    if (!file.Made()) {
        GTEST_SKIP() << "no /proc";
    }
    const DecodedList loaded = LoadListFile(file.Path());
    ASSERT_NE(loaded.table, nullptr) << Describe(loaded.error);
    EXPECT_EQ(EncodeList(*loaded.table).bytes, bytes);

    GoodsTable table;
    FillList(table, 3);
    // It starts "Name:", a count far past any list.
    EXPECT_EQ(LoadListFile(QStringLiteral("/proc/self/status"), table), ListError::CountOutOfRange);
    EXPECT_EQ(table.itemCount(), 3);
    EXPECT_EQ(table[2].name, "position 2");
}

TEST(LoadListFile, DamagedFileIsRefusedWithItsReason) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("short.zmb"), ListFileBytes().Int(1).Text("A").bytes);
    const DecodedList loaded = LoadListFile(dir.filePath("short.zmb"));
    EXPECT_EQ(loaded.table, nullptr);
    EXPECT_EQ(loaded.error, ListError::UnexpectedEnd);
}

TEST(LoadListFile, FileLargerThanAnyListIsRefusedUnread) {
    QTemporaryDir dir;
    QFile big(dir.filePath("big.zmb"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Sparse: no disk space is used.
    ASSERT_TRUE(big.resize(kMaxListFileSize + 1));
    big.close();
    EXPECT_EQ(LoadListFile(big.fileName()).error, ListError::TooLarge);
}

// Opening a list replaces the one in memory in the same storage, never beside it: opening the same list again
// costs no memory, and a shorter list keeps the pages the longer one wrote, so that going back to the longer
// one costs none either. What the shorter list does not reach reads empty.
TEST(LoadListFile, ReopeningHoldsNoMoreMemory) {
    QTemporaryDir dir;
    const QString big = dir.filePath("big.zmb");
    const QString small = dir.filePath("small.zmb");
    qsizetype bigSize = 0;
    {
        GoodsTable table;
        table.SetItemCount(200);
        for (int i = 0; i < table.itemCount(); ++i) {
            table[i].name = std::string(255, 'a');
            table[i].receiptCount = kMaxLines;
            table[i].dispatchCount = kMaxLines;
            for (int j = 0; j < kMaxLines; ++j) {
                table[i].receipts[j] = {std::string(255, 'r'), j, std::string(255, 'n')};
                table[i].dispatches[j] = {std::string(200, 'd'), j, std::string(255, 'm')};
            }
        }
        ASSERT_EQ(SaveListFile(big, table), ListError::None);
        bigSize = QFileInfo(big).size();
        FillList(table, 10);
        ASSERT_EQ(SaveListFile(small, table), ListError::None);
    }
    GoodsTable table;
    ASSERT_EQ(LoadListFile(big, table), ListError::None);
    const size_t afterFirst = HeapBytesInUse();
    const size_t residentAfterFirst = ResidentTableBytes(table);
    ASSERT_GT(residentAfterFirst, static_cast<size_t>(bigSize) * 9 / 10);
    ASSERT_EQ(LoadListFile(big, table), ListError::None);
    ASSERT_EQ(table.itemCount(), 200);
    EXPECT_LE(HeapBytesInUse(), afterFirst);
    EXPECT_LE(ResidentTableBytes(table), residentAfterFirst);

    ASSERT_EQ(LoadListFile(small, table), ListError::None);
    ASSERT_EQ(table.itemCount(), 10);
    EXPECT_EQ(ResidentTableBytes(table), residentAfterFirst);
    for (int i = table.itemCount(); i < 200; ++i) {
        ASSERT_TRUE(table[i].IsEmpty()) << i;
    }
    EXPECT_EQ(table[9].name, "position 9");
    // A record that held long texts and now holds short ones shows only those, and no line beyond its count.
    EXPECT_EQ(table[0].receipts[0].number, "N0");
    EXPECT_EQ(table[0].receiptCount, 3);
    EXPECT_EQ(table[0].receipts[3], nakladnye{});

    ASSERT_EQ(LoadListFile(big, table), ListError::None);
    EXPECT_EQ(ResidentTableBytes(table), residentAfterFirst);
    EXPECT_LE(HeapBytesInUse(), afterFirst);
    EXPECT_EQ(table[199].dispatches[kMaxLines - 1].note, std::string(255, 'm'));
}

// Records are 31 KB each, but a position with a short name and a few lines writes only a few of their pages,
// while a list of long texts on every line is held whole.
TEST(LoadListFile, ListTakesMemoryForWhatItHolds) {
    QTemporaryDir dir;
    const QString sparse = dir.filePath("sparse.zmb");
    const QString dense = dir.filePath("dense.zmb");
    constexpr int kPositions = 300;
    {
        GoodsTable table;
        FillList(table, kPositions);
        ASSERT_EQ(SaveListFile(sparse, table), ListError::None);
        for (int i = 0; i < kPositions; ++i) {
            table[i].name = std::string(kMaxTextBytes, 'a');
            table[i].receiptCount = kMaxLines;
            table[i].dispatchCount = kMaxLines;
            for (int j = 0; j < kMaxLines; ++j) {
                table[i].receipts[j] = {std::string(kMaxTextBytes, 'r'), j, std::string(kMaxTextBytes, 'n')};
                table[i].dispatches[j] = {std::string(kMaxTextBytes, 'd'), j, std::string(kMaxTextBytes, 'm')};
            }
        }
        ASSERT_EQ(SaveListFile(dense, table), ListError::None);
    }
    GoodsTable table;
    EXPECT_LT(ResidentTableBytes(table), size_t{64} << 10);
    ASSERT_EQ(LoadListFile(sparse, table), ListError::None);
    EXPECT_LT(ResidentTableBytes(table), size_t{kPositions} * sizeof(zemb) / 3);
    ASSERT_EQ(LoadListFile(dense, table), ListError::None);
    EXPECT_GE(ResidentTableBytes(table), size_t{kPositions} * sizeof(zemb));
    EXPECT_EQ(table[kPositions - 1].dispatches[kMaxLines - 1].note, std::string(kMaxTextBytes, 'm'));
}

} // namespace
