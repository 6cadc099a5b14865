#include "listfile/ListLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

class ListLockTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        list = dir.filePath(QStringLiteral("Список.zmb"));
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    QString list;
};

// Two locks stand for two copies of the program: flock parts open files, not processes.
TEST_F(ListLockTest, OneHolderAtATimeUntilItLetsGo) {
    ListLock first;
    ListLock second;
    EXPECT_TRUE(first.Take(list));
    EXPECT_FALSE(second.Take(list));
    EXPECT_FALSE(second.Held());
    // Taking the same list again is no news to the holder.
    EXPECT_TRUE(first.Take(list));
    first.Release();
    EXPECT_TRUE(second.Take(list));
}

TEST_F(ListLockTest, AnotherListLetsTheFirstGo) {
    ListLock first;
    ListLock second;
    ASSERT_TRUE(first.Take(list));
    ASSERT_TRUE(first.Take(dir.filePath(QStringLiteral("Другой.zmb"))));
    EXPECT_TRUE(second.Take(list));
}

// A save puts a new file in the list's place; a link or a relative spelling names the same list.
TEST_F(ListLockTest, FollowsTheListNotItsFileOrSpelling) {
    ListLock first;
    ListLock second;
    ASSERT_TRUE(first.Take(list));
    ASSERT_TRUE(QFile::remove(list));
    QFile replaced(list);
    ASSERT_TRUE(replaced.open(QIODevice::WriteOnly));
    replaced.close();
    EXPECT_FALSE(second.Take(list));
    const QString link = dir.filePath(QStringLiteral("ссылка.zmb"));
    ASSERT_TRUE(QFile::link(list, link));
    EXPECT_FALSE(second.Take(link));
    EXPECT_FALSE(second.Take(dir.path() + QStringLiteral("/./Список.zmb")));
}

// A copy that dies holds nothing: the system lets its lock go.
TEST_F(ListLockTest, GoesWithAKilledHolder) {
    const QByteArray lockFile = QFile::encodeName(ListLock::LockPath(list));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // Only system calls in the child: it takes the lock as another copy would, says so and waits.
        const int fd = ::open(lockFile.constData(), O_RDWR | O_CREAT, 0600);
        const char taken = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        if (::write(ready[1], &taken, 1) != 1) {
            ::_exit(1);
        }
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(taken, 'y');
    ListLock lock;
    EXPECT_FALSE(lock.Take(list));
    ::kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(lock.Take(list));
}

} // namespace
