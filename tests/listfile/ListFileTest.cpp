#include "listfile/ListFile.h"

#include "DiskFiles.h"
#include "ListFileBytes.h"
#include "support/TestCases.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <ostream>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A list large enough that its file takes many kilobytes.
void FillList(GoodsTable& table, int count) {
    table.itemCount = count;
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
        oldBytes = ListFileBytes().Int(1).Text("old").Figures(5, 0, 0).bytes;
        WriteFile(path, oldBytes);
        FillList(table, 200);
    }
    void ExpectOldFileKept() const {
        EXPECT_EQ(ReadFile(path), oldBytes);
        EXPECT_EQ(QDir(path.section('/', 0, -2)).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{"list.zmb"});
    }

    QTemporaryDir dir;
    QString path;
    QByteArray oldBytes;
    GoodsTable table;
};

TEST_F(SaveListFileTest, ReplacesTheFileWithTheEncodedList) {
    ASSERT_EQ(SaveListFile(path, table), ListError::None);
    EXPECT_EQ(ReadFile(path), EncodeList(table).bytes);
    const DecodedList loaded = LoadListFile(path);
    ASSERT_NE(loaded.table, nullptr) << Describe(loaded.error);
    EXPECT_EQ(loaded.table->itemCount, 200);
    EXPECT_TRUE((*loaded.table)[199] == table[199]);
}

TEST_F(SaveListFileTest, CreatesAFileThatDidNotExist) {
    const QString fresh = dir.filePath("fresh.zmb");
    ASSERT_EQ(SaveListFile(fresh, table), ListError::None);
    EXPECT_EQ(ReadFile(fresh), EncodeList(table).bytes);
}

TEST_F(SaveListFileTest, KeepsTheModeBitsOfTheReplacedFile) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0604), 0);
    ASSERT_EQ(SaveListFile(path, table), ListError::None);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
}

TEST_F(SaveListFileTest, PathLongerThan255BytesIsAdmitted) {
    const QString folder = QString(100, 'f') + "/" + QString(100, 'g') + "/" + QString(100, 'h');
    ASSERT_TRUE(QDir(dir.path()).mkpath(folder));
    const QString longPath = dir.filePath(folder + "/list.zmb");
    ASSERT_GT(QFile::encodeName(longPath).size(), 300);
    ASSERT_EQ(SaveListFile(longPath, table), ListError::None);
    const DecodedList loaded = LoadListFile(longPath);
    ASSERT_NE(loaded.table, nullptr) << Describe(loaded.error);
    EXPECT_EQ(loaded.table->itemCount, 200);
}

TEST_F(SaveListFileTest, TextTooLongIsRefusedBeforeAnythingIsWritten) {
    table[150].receipts[2].note = std::string(256, 'x');
    EXPECT_EQ(SaveListFile(path, table), ListError::TextTooLong);
    ExpectOldFileKept();
}

TEST_F(SaveListFileTest, PathUnderARegularFileCannotBeCreated) {
    EXPECT_EQ(SaveListFile(path + "/inner.zmb", table), ListError::CannotCreate);
    ExpectOldFileKept();
}

TEST_F(SaveListFileTest, PathOfAFolderCannotBeCreated) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.zmb"));
    EXPECT_EQ(SaveListFile(dir.filePath("folder.zmb"), table), ListError::CannotCreate);
    EXPECT_EQ(ReadFile(path), oldBytes);
}

// A save file whose writes stop after a number of bytes, as on a full disk.
class FailingSaveFile : public QSaveFile {
public:
    FailingSaveFile(const QString& name, qint64 limit, bool reportsError)
        : QSaveFile(name), limit_(limit), reportsError_(reportsError) {}

protected:
    qint64 writeData(const char* data, qint64 length) override {
        const qint64 room = std::min(length, limit_ - written_);
        qint64 done = room > 0 ? QSaveFile::writeData(data, room) : 0;
        written_ += std::max<qint64>(done, 0);
        if (done < length && (reportsError_ || done == 0)) {
            return -1;
        }
        // Otherwise a short count with no error set, the way the file engine reports a partly full disk.
        return done;
    }

private:
    qint64 limit_;
    bool reportsError_;
    qint64 written_ = 0;
};

struct DeviceFailure {
    const char* name;
    qint64 limit;
    bool reportsError;
};

void PrintTo(const DeviceFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class SaveThroughFailingDevice : public SaveListFileTest, public testing::WithParamInterface<DeviceFailure> {};

TEST_P(SaveThroughFailingDevice, KeepsTheOldFile) {
    const qint64 size = EncodeList(table).bytes.size();
    const qint64 limit = GetParam().limit < 0 ? size + GetParam().limit : GetParam().limit;
    {
        FailingSaveFile file(path, limit, GetParam().reportsError);
        EXPECT_EQ(SaveListFile(file, table), ListError::WriteFailed);
    }
    ExpectOldFileKept();
}

INSTANTIATE_TEST_SUITE_P(ListFile, SaveThroughFailingDevice,
                         testing::Values(DeviceFailure{"NothingWritten", 0, true},
                                         DeviceFailure{"FirstByteOnly", 1, true},
                                         DeviceFailure{"HalfWayWithError", 4000, true},
                                         DeviceFailure{"HalfWayShortCount", 4000, false},
                                         DeviceFailure{"LastByteMissingWithError", -1, true},
                                         DeviceFailure{"LastByteMissingShortCount", -1, false}),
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

TEST(LoadListFile, MissingFileCannotBeOpened) {
    QTemporaryDir dir;
    EXPECT_EQ(LoadListFile(dir.filePath("absent.zmb")).error, ListError::CannotOpen);
    EXPECT_EQ(LoadListFile(dir.path()).error, ListError::CannotOpen);
}

TEST(LoadListFile, ZeroLengthFileIsAnEmptyList) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("empty.zmb"), QByteArray());
    const DecodedList loaded = LoadListFile(dir.filePath("empty.zmb"));
    ASSERT_NE(loaded.table, nullptr) << Describe(loaded.error);
    EXPECT_EQ(loaded.table->itemCount, 0);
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

TEST(LoadListFile, EndlessDeviceIsRefused) {
    EXPECT_EQ(LoadListFile("/dev/zero").error, ListError::CannotRead);
}

} // namespace
