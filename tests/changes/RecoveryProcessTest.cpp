// The recovery store as a user meets it: the program (tests/changes/RecoveryChild.cpp) runs as a child process on
// a state folder of its own, is worked through its commands, and is killed, quit or replaced; the next start asks
// the question and brings the list back.
#include "listfile/ListCodec.h"
#include "listfile/ListFile.h"

#include "support/ListBuilder.h"
#include "support/TestCases.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One run of the program.
class Program {
public:
    // `yes`: how the questions before the first command are answered.
    Program(const QString& work, const QString& state, const QStringList& arguments = {}, bool yes = true) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("RECOVERY_CHILD_ANSWER", yes ? "yes" : "no");
        environment.insert("XDG_STATE_HOME", state);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // A program that is killed leaves its memory to the system; one that quits need not account for it.
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(work);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(MIRVAL_RECOVERY_CHILD), arguments);
        running_ = WaitFor("running ");
    }
    ~Program() {
        if (process_.state() != QProcess::NotRunning) {
            Kill();
        }
    }

    bool running() const { return running_; }
    // Every line the program said, in order.
    const QStringList& lines() const { return lines_; }
    QStringList Asked() const { return lines_.filter(QRegularExpression("^ask: ")); }

    // Runs one command and waits until it has run.
    bool Run(const QString& command) {
        process_.write((command + '\n').toUtf8());
        const qsizetype before = lines_.count("done");
        QElapsedTimer timer;
        timer.start();
        while (lines_.count("done") == before) {
            if (timer.elapsed() > 20000 || !Read()) {
                return false;
            }
        }
        return true;
    }
    // The list's file bytes as the program holds them now.
    QByteArray List(const QString& work) {
        const QString path = work + "/dump.zmb";
        QFile::remove(path);
        return Run("dump " + path) ? ReadAll(path) : QByteArray();
    }
    void Kill() {
        process_.kill();
        process_.waitForFinished(10000);
    }
    bool Finished() { return process_.waitForFinished(20000); }

private:
    bool WaitFor(const QString& prefix) {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            for (const QString& line : lines_) {
                if (line.startsWith(prefix)) {
                    return true;
                }
            }
            if (timer.elapsed() > 30000 || !Read()) {
                return false;
            }
        }
    }
    bool Read() {
        if (!process_.waitForReadyRead(20000) && process_.bytesAvailable() == 0) {
            return false;
        }
        while (process_.canReadLine()) {
            lines_ << QString::fromUtf8(process_.readLine()).trimmed();
        }
        return true;
    }

    QProcess process_;
    QStringList lines_;
    bool running_ = false;
};

class RecoveryProcess : public testing::Test {
protected:
    void SetUp() override {
        state = work.path() + "/state";
        list = work.path() + "/Список.zmb";
        other = work.path() + "/Другой.zmb";
        GoodsTable table;
        ListBuilder(table).Position("Хлеб", 10).Receipt("П-1", 5).Position("Соль", 4).Sale(3, 1).Position("Мыло");
        ASSERT_EQ(SaveListFile(list, table), ListError::None);
        GoodsTable second;
        ListBuilder(second).Position("Чай", 2).Dispatch("О-1", 1);
        ASSERT_EQ(SaveListFile(other, second), ListError::None);
    }
    QStringList Journals() const { return QDir(state + "/mirval").entryList({"*.journal"}, QDir::Files); }
    static QString Question(const char* name) {
        return QString::fromUtf8("ask: Восстановить несохранённые изменения списка %1 (").arg(QString::fromUtf8(name));
    }

    QTemporaryDir work;
    QString state;
    QString list;
    QString other;
};

// Changes of every kind, a kill at a random moment, and the next start: the question, then the list as it stood
// after the last change made at least a second before the kill (or a later one), under its own name.
TEST_F(RecoveryProcess, KilledAtRandomMomentsTheNextStartBringsTheListBack) {
    std::mt19937 random(22);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const QStringList kinds = {"sale",  "sale", "sale", "new",     "delete",   "edit", "sort", "clear", "zero",
                               "month", "line", "line", "delline", "editline", "undo", "undo", "redo"};
    std::vector<QByteArray> states{ReadAll(list)};
    for (int round = 0; round < 20; ++round) {
        // Every other start opens the list from the command line, the others come back to it at start.
        const bool named = round % 2 == 0;
        Program program(work.path(), state, named ? QStringList{list} : QStringList{});
        ASSERT_TRUE(program.running()) << round;
        if (round > 0) {
            ASSERT_EQ(program.Asked().size(), 1) << round << program.lines().join('\n').toStdString();
            EXPECT_TRUE(program.Asked().front().startsWith(Question("Список.zmb")))
                << program.Asked().front().toStdString();
            EXPECT_TRUE(program.lines().filter("running ").front().endsWith(named ? list : "Список.zmb"))
                << program.lines().filter("running ").front().toStdString();
            const QByteArray recovered = program.List(work.path());
            // Any state from the last one at least a second old on is right; nothing older.
            const auto found = std::find(states.begin(), states.end(), recovered);
            ASSERT_NE(found, states.end()) << "round " << round;
            states.assign(found, found + 1);
        }
        QElapsedTimer clock;
        clock.start();
        // What each change left, and when it was made.
        std::vector<std::pair<QByteArray, qint64>> made;
        const int steps = 1 + pick(25);
        for (int step = 0; step < steps; ++step) {
            const QString kind = kinds[pick(static_cast<int>(kinds.size()))];
            const int p = pick(4);
            QString command = kind;
            if (kind == "sale") {
                command += QString(" %1 %2 %3").arg(p).arg(1 + pick(31)).arg(pick(50) - 5);
            } else if (kind == "new") {
                command += QString(" n%1").arg(pick(100));
            } else if (kind == "delete" || kind == "clear") {
                command += QString(" %1").arg(kind == "clear" ? 1 + pick(31) : p);
            } else if (kind == "edit") {
                command += QString(" %1 e%2 %3").arg(p).arg(pick(9)).arg(pick(20));
            } else if (kind == "line") {
                command += QString(" %1 %2 N%3 %4").arg(p).arg(pick(2) ? "r" : "d").arg(pick(3)).arg(pick(9));
            } else if (kind == "delline") {
                command += QString(" %1 %2 0").arg(p).arg(pick(2) ? "r" : "d");
            } else if (kind == "editline") {
                command += QString(" %1 %2 0 M%3 %4 %5")
                               .arg(p)
                               .arg(pick(2) ? "r" : "d")
                               .arg(pick(3))
                               .arg(pick(9))
                               .arg(pick(2));
            }
            ASSERT_TRUE(program.Run(command)) << command.toStdString();
            made.emplace_back(program.List(work.path()), clock.elapsed());
            QThread::msleep(static_cast<unsigned long>(pick(150)));
        }
        QThread::msleep(static_cast<unsigned long>(pick(1500)));
        const qint64 killedAt = clock.elapsed();
        program.Kill();
        // The states the next start may bring back: from the last change a second old at the kill, or the list as
        // the round began when none was.
        size_t first = 0;
        for (size_t i = 0; i < made.size(); ++i) {
            if (made[i].second <= killedAt - 1000) {
                first = i + 1;
            }
        }
        if (first > 0) {
            states.clear();
        }
        for (size_t i = first == 0 ? 0 : first - 1; i < made.size(); ++i) {
            states.push_back(made[i].first);
        }
        // A round whose changes all went back to the list as it began leaves nothing to offer: it starts over.
        if (Journals().isEmpty()) {
            FAIL() << "no recovery data after round " << round;
        }
    }
}

// A quit without saving keeps the changes; declining them at the next start lets them go and starts as always.
TEST_F(RecoveryProcess, AQuitWithoutSavingIsOfferedAndDeclinedDataGoes) {
    QByteArray changed;
    {
        Program program(work.path(), state, {list});
        ASSERT_TRUE(program.running());
        ASSERT_TRUE(program.Run("sale 1 7 9"));
        ASSERT_TRUE(program.Run("month"));
        changed = program.List(work.path());
        ASSERT_TRUE(program.Run("quit"));
        ASSERT_TRUE(program.Finished());
    }
    {
        Program program(work.path(), state);
        ASSERT_TRUE(program.running());
        ASSERT_EQ(program.Asked().size(), 1);
        EXPECT_TRUE(program.Asked().front().startsWith(Question("Список.zmb") + "2 изм., последнее "))
            << program.Asked().front().toStdString();
        EXPECT_EQ(program.List(work.path()), changed);
        // Undo has nothing from before the start.
        ASSERT_TRUE(program.Run("undo"));
        EXPECT_EQ(program.List(work.path()), changed);
        ASSERT_TRUE(program.Run("quit"));
        ASSERT_TRUE(program.Finished());
    }
    {
        // Declined: gone, and the program starts with no list, as always.
        Program program(work.path(), state, {}, false);
        ASSERT_TRUE(program.running());
        EXPECT_EQ(program.Asked().size(), 1);
        EXPECT_TRUE(program.lines().filter("running ").front().endsWith("NewFile.zmb"));
        EXPECT_EQ(program.List(work.path()), EncodeList(GoodsTable()).bytes);
        EXPECT_TRUE(Journals().isEmpty()) << Journals().join(' ').toStdString();
    }
    // The list file was never written.
    GoodsTable onDisk;
    ASSERT_EQ(LoadListFile(list, onDisk), ListError::None);
    EXPECT_EQ(onDisk[1].sales[6], 0);
}

// Another list opened over unsaved changes asks nothing; the replaced list is offered when it is opened again,
// and the list the program ended with at the next start. A save lets a list's data go.
TEST_F(RecoveryProcess, AReplacedListIsOfferedWhenOpenedAgain) {
    QByteArray first;
    QByteArray second;
    {
        Program program(work.path(), state, {list});
        ASSERT_TRUE(program.Run("sale 0 1 3"));
        first = program.List(work.path());
        ASSERT_TRUE(program.Run("open " + other));
        EXPECT_TRUE(program.Asked().isEmpty());
        ASSERT_TRUE(program.Run("sale 0 2 4"));
        second = program.List(work.path());
        QThread::msleep(1100);
        program.Kill();
    }
    Program program(work.path(), state);
    ASSERT_EQ(program.Asked().size(), 1);
    EXPECT_TRUE(program.Asked().front().startsWith(Question("Другой.zmb")));
    EXPECT_EQ(program.List(work.path()), second);
    ASSERT_TRUE(program.Run("save"));
    ASSERT_TRUE(program.Run("open " + list));
    ASSERT_EQ(program.Asked().size(), 2);
    EXPECT_TRUE(program.Asked().back().startsWith(Question("Список.zmb")));
    EXPECT_EQ(program.List(work.path()), first);
    ASSERT_TRUE(program.Run("save"));
    program.Kill();
    EXPECT_TRUE(Journals().isEmpty()) << Journals().join(' ').toStdString();
    GoodsTable saved;
    ASSERT_EQ(LoadListFile(other, saved), ListError::None);
    EXPECT_EQ(EncodeList(saved).bytes, second);
}

// A second copy running beside the first neither offers nor touches the first one's data.
TEST_F(RecoveryProcess, ASecondCopyLeavesTheFirstOnesDataAlone) {
    Program first(work.path(), state, {list});
    ASSERT_TRUE(first.Run("sale 0 1 3"));
    QThread::msleep(1100);
    const QStringList before = QDir(state + "/mirval").entryList(QDir::Files);
    {
        Program second(work.path(), state);
        ASSERT_TRUE(second.running());
        EXPECT_TRUE(second.Asked().isEmpty());
        ASSERT_TRUE(second.Run("new x"));
        ASSERT_TRUE(second.Run("quit"));
        ASSERT_TRUE(second.Finished());
    }
    const QStringList after = QDir(state + "/mirval").entryList(QDir::Files);
    for (const QString& file : before) {
        EXPECT_TRUE(after.contains(file)) << file.toStdString();
    }
    const QByteArray expected = first.List(work.path());
    first.Kill();
    // Both are offered now, the newest first.
    Program third(work.path(), state, {list});
    ASSERT_EQ(third.Asked().size(), 1);
    EXPECT_EQ(third.List(work.path()), expected);
}

struct StoreDamage {
    const char* name;
    const char* files;
    int keep; // bytes kept from the start, or -1 to change one byte in the middle
};

class DamagedStore : public RecoveryProcess, public testing::WithParamInterface<StoreDamage> {};

// A recovery store cut short or damaged is refused whole: no question, and the program starts and opens as always.
TEST_P(DamagedStore, IsNotOfferedAndTheProgramStartsAsAlways) {
    {
        Program program(work.path(), state, {list});
        ASSERT_TRUE(program.Run("sale 0 1 3"));
        ASSERT_TRUE(program.Run("line 1 r X 2"));
        QThread::msleep(1100);
        program.Kill();
    }
    const QDir folder(state + "/mirval");
    const QStringList files = folder.entryList({QString::fromLatin1(GetParam().files)}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile file(folder.filePath(files.front()));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    if (GetParam().keep >= 0) {
        bytes.truncate(GetParam().keep);
    } else {
        bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
    }
    file.resize(0);
    file.write(bytes);
    file.close();
    Program program(work.path(), state, {list});
    ASSERT_TRUE(program.running());
    EXPECT_TRUE(program.Asked().isEmpty());
    EXPECT_EQ(program.List(work.path()), ReadAll(list));
}

INSTANTIATE_TEST_SUITE_P(RecoveryProcess, DamagedStore,
                         testing::Values(StoreDamage{"JournalCutShort", "*.journal", 40},
                                         StoreDamage{"JournalEmpty", "*.journal", 0},
                                         StoreDamage{"JournalDamaged", "*.journal", -1},
                                         StoreDamage{"SnapshotCutShort", "*.zmb", 20},
                                         StoreDamage{"SnapshotDamaged", "*.zmb", -1}),
                         CaseName());

// Another copy saved over the list file in between: the list comes back from the recovery data alone.
TEST_F(RecoveryProcess, AListFileChangedOnDiskIsNotAppliedTo) {
    QByteArray changed;
    {
        Program program(work.path(), state, {list});
        ASSERT_TRUE(program.Run("sale 2 5 7"));
        ASSERT_TRUE(program.Run("delete 0"));
        changed = program.List(work.path());
        QThread::msleep(1100);
        program.Kill();
    }
    GoodsTable replaced;
    ListBuilder(replaced).Position("Чужой").Position("Список").Position("Совсем");
    ASSERT_EQ(SaveListFile(list, replaced), ListError::None);
    Program program(work.path(), state, {list});
    ASSERT_EQ(program.Asked().size(), 1);
    EXPECT_EQ(program.List(work.path()), changed);
}

} // namespace
