#include "listfile/ListLock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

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
    QProcess holder;
    // -o: only flock itself holds the lock, not the sleep it waits for.
    holder.start(QStringLiteral("flock"),
                 {QStringLiteral("-o"), ListLock::LockPath(list), QStringLiteral("sleep"), QStringLiteral("60")});
    ASSERT_TRUE(holder.waitForStarted());
    ListLock lock;
    // flock takes the lock a moment after it starts.
    bool heldElsewhere = false;
    for (int i = 0; i < 200 && !heldElsewhere; ++i) {
        heldElsewhere = !lock.Take(list);
        if (!heldElsewhere) {
            lock.Release();
            QThread::msleep(10);
        }
    }
    EXPECT_TRUE(heldElsewhere);
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    EXPECT_TRUE(lock.Take(list));
}

} // namespace
