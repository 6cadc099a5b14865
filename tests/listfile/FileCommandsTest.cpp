#include "listfile/FileCommands.h"
#include "DiskFiles.h"
#include "FaultyDisk.h"
#include "ListFileBytes.h"
#include "MemoryProbes.h"
#include "ledger/MainView.h"
#include "support/ProgramTest.h"
#include "support/UiDriver.h"

#include "app/MainMenus.h"
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "goods/TFRedPoz.h"
#include "ledger/GoodsTable.h"
#include "listfile/ListCodec.h"
#include "listfile/ListLock.h"
#include "support/ReportsEmpty.h"
#include "support/TestCases.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Whether process `pid` holds an flock on `file`, read from the system's table of locks: looking never takes
// the lock, which a probe that took it for a moment would, and the other copy opening the list just then
// would find it held and stop at its warning.
bool HoldsFlock(qint64 pid, const QString& file) {
    struct stat status {};
    if (::stat(QFile::encodeName(file).constData(), &status) != 0) {
        return false;
    }
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    // "1: FLOCK  ADVISORY  WRITE 4242 08:01:1234567 0 EOF": the holder's process, then device and inode.
    const QString inode = QStringLiteral(":%1").arg(status.st_ino);
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() >= 6 && fields[1] == QLatin1String("FLOCK") && fields[4] == QString::number(pid) &&
            fields[5].endsWith(inode)) {
            return true;
        }
    }
    return false;
}

using ::PrintTo;

// Both texts are compared whole with what the window shows, so a change of wording in the
// application has to be repeated here.
const char* const kOpenFailed = "Файл не удается открыть... :(";
const char* const kSaveFailed = "Файл не удается создать... :(";

// A list of `count` positions; position i has i + 1 receipt lines and one dispatch line.
QByteArray ListOf(int count, const std::string& prefix) {
    GoodsTable table;
    table.SetItemCount(count);
    for (int i = 0; i < count; ++i) {
        zemb& item = table[i];
        item.name = prefix + std::to_string(i + 1);
        item.monthStart = 10 * (i + 1);
        item.sales[0] = 1;
        item.sales[30] = 2;
        item.receiptCount = i + 1;
        for (int j = 0; j <= i; ++j) {
            item.receipts[j] = {"R" + std::to_string(j + 1), 5, "receipt note"};
        }
        item.dispatchCount = 1;
        item.dispatches[0] = {"D1", -4, "dispatch note"};
    }
    return EncodeList(table).bytes;
}

// The main window as the user finds it at start-up, with a folder for list files.
class FileCommands : public apptest::ProgramTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QString TitleFor(const QString& path) const { return U(titlePrefix) + " - " + path; }

    void Open(const QString& path) {
        // The answer has to be arranged before the click, because the dialog comes up while the
        // click is being handled. The check afterwards fails the test if the dialog never came.
        uitest::AnswerFileDialog(path);
        QTest::mouseClick(form.BOpen, Qt::LeftButton);
        EXPECT_TRUE(uitest::AllModalStepsRan());
    }
    void Save() { QTest::mouseClick(form.BSave, Qt::LeftButton); }
    // "Сахранить как" from the File menu.
    void SaveAs(const QString& path) {
        uitest::AnswerFileDialog(path);
        // Triggers the menu action directly, without opening the menu; the dialog answer is again
        // arranged first.
        form.menus->N46->trigger();
        EXPECT_TRUE(uitest::AllModalStepsRan());
    }
    // Flattens a grid row by row, header row included. Cell takes the column first and the row
    // second, the reverse of the loop order.
    QStringList Cells(StringGrid& grid) const {
        QStringList cells;
        for (int r = 0; r < grid.RowCount(); ++r) {
            for (int c = 0; c < grid.ColCount(); ++c) {
                cells << grid.Cell(c, r);
            }
        }
        return cells;
    }
    // Joins the cells of the four grids in a fixed order, so one comparison of two snapshots
    // covers them all.
    QStringList AllGrids() const {
        return Cells(*form.SSpisok) + Cells(*form.SProdagi) + Cells(*form.SPostupleniy) + Cells(*form.SOtpisannye);
    }

    // The default folder name carries the application's Cyrillic name, which key clicks cannot type.
    QTemporaryDir dir{QDir::tempPath() + "/mirval-listfile-XXXXXX"};
};

// An open builds no edit window nobody has opened yet; the first Ctrl+C shows it on the list's current position.
TEST_F(FileCommands, OpenLeavesTheEditWindowToItsFirstShowing) {
    const QString path = Path("shop.zmb");
    WriteFile(path, ListOf(3, "A"));
    Open(path);
    EXPECT_FALSE(app.FRedPoz.IsBuilt());
    ASSERT_TRUE(ActivateMainWindow());
    PressKey(Qt::Key_C);
    ASSERT_TRUE(app.FRedPoz.IsBuilt());
    ASSERT_TRUE(uitest::WaitFor([&] { return app.FRedPoz->isVisible(); }));
    EXPECT_EQ(app.FRedPoz->EName->text(), "A1");
    EXPECT_EQ(app.FRedPoz->COst->Value(), 10);
    app.FRedPoz->hide();
}

TEST_F(FileCommands, OpenShowsTheListInTheGridsAndTheTitle) {
    const QString path = Path("shop.zmb");
    WriteFile(path, ListOf(3, "\xD1\xEE\xEA "));
    Open(path);

    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(form.files->currentFileName, path);
    EXPECT_EQ(form.windowTitle(), TitleFor(path));
    ASSERT_EQ(table.itemCount(), 3);
    EXPECT_EQ(table[2].name, "\xD1\xEE\xEA 3");
    EXPECT_EQ(table[2].receipts[2], (nakladnye{"R3", 5, "receipt note"}));

    EXPECT_EQ(form.SSpisok->RowCount(), 4);
    EXPECT_EQ(form.SSpisok->Cell(1, 1), U("Сок 1"));
    EXPECT_EQ(form.SSpisok->Cell(1, 3), U("Сок 3"));
    // In stock: 30 opening + 15 received - (-4) dispatched - 3 sold.
    EXPECT_EQ(form.SSpisok->Cell(2, 3), "46");
    EXPECT_EQ(form.SSpisok->Cell(3, 3), "30");
    EXPECT_EQ(form.SSpisok->Cell(4, 3), "3");
    // The current position is the first one: its lines and sales are shown.
    EXPECT_EQ(form.SPostupleniy->Cell(1, 1), "R1");
    EXPECT_EQ(form.SOtpisannye->Cell(2, 1), "-4");
    EXPECT_EQ(form.SProdagi->Cell(1, 1), "1");
    EXPECT_EQ(form.SProdagi->Cell(31, 1), "2");
}

TEST_F(FileCommands, CancelledOpenChangesNothing) {
    uitest::CancelFileDialog();
    QTest::mouseClick(form.BOpen, Qt::LeftButton);
    EXPECT_TRUE(uitest::AllModalStepsRan());
    EXPECT_EQ(form.files->currentFileName, "NewFile.zmb");
    EXPECT_EQ(form.windowTitle(), TitleFor("NewFile.zmb"));
    EXPECT_TRUE(messages.texts.isEmpty());
}

// How the path is prepared before it is opened: left absent, written as a regular file, or made as
// a named pipe.
enum class Made { Missing, File, Fifo };

// One file the open command must turn down. The bytes matter only for Made::File; the other two
// kinds leave them empty.
struct RefusedFile {
    const char* name;
    QByteArray bytes;
    Made made;
};

class OpenRefuses : public FileCommands, public testing::WithParamInterface<RefusedFile> {};

TEST_P(OpenRefuses, KeepingTheListGridsAndTitle) {
    const QString good = Path("good.zmb");
    WriteFile(good, ListOf(2, "Item "));
    Open(good);
    ASSERT_EQ(table.itemCount(), 2);
    const QByteArray listBefore = EncodeList(table).bytes;
    const QStringList gridsBefore = AllGrids();

    const QString bad = Path("bad.zmb");
    switch (GetParam().made) {
    case Made::Missing:
        break;
    case Made::File:
        WriteFile(bad, GetParam().bytes);
        break;
    case Made::Fifo:
        // Nobody writes to it: opening it must not wait for a writer.
        ASSERT_EQ(::mkfifo(QFile::encodeName(bad).constData(), 0600), 0);
        break;
    }
    Open(bad);

    EXPECT_EQ(messages.texts, QStringList{U(kOpenFailed)});
    EXPECT_EQ(EncodeList(table).bytes, listBefore);
    for (int i = table.itemCount(); i < kMaxItems; ++i) {
        ASSERT_TRUE(table[i].IsEmpty()) << i;
    }
    EXPECT_EQ(AllGrids(), gridsBefore);
    EXPECT_EQ(form.windowTitle(), TitleFor(good));
    EXPECT_EQ(form.files->currentFileName, bad);
}

// The damaged files step just over a limit or an end: the last zero byte cut off, one byte too
// many, 1501 positions where 1500 fit, 31 receipt lines where 30 fit, and a text length of 257
// where 256 is the most. All of them give the same message in the window.
INSTANTIATE_TEST_SUITE_P(FileCommands, OpenRefuses,
                         testing::Values(RefusedFile{"Missing", {}, Made::Missing}, RefusedFile{"Fifo", {}, Made::Fifo},
                                         RefusedFile{"TruncatedInTheLastLine", ListOf(3, "X").chopped(1), Made::File},
                                         RefusedFile{"TrailingByte", ListOf(1, "X") + QByteArray(1, '\0'), Made::File},
                                         RefusedFile{"CountOutOfRange", ListFileBytes().Int(1501).bytes, Made::File},
                                         RefusedFile{"LineCountOutOfRange",
                                                     ListFileBytes().Int(1).Text("A").Figures(0, 31, 0).bytes,
                                                     Made::File},
                                         RefusedFile{"TextLengthOutOfRange",
                                                     ListFileBytes().Int(1).Field(257, "", false).bytes, Made::File}),
                         CaseName());

// A file whose reported size is 0 is read to its end: a list in it is opened, anything else refused.
TEST_F(FileCommands, FileThatSaysItIsEmptyIsReadToItsEnd) {
    const ReportsEmpty held(ListOf(2, "Held "));
    if (!held.Made()) {
        GTEST_SKIP() << "no /proc";
    }
    // Opening a list moves the working folder, and with it where the next dialog starts, to the list's.
    const QString folder = QDir::currentPath();
    const auto restore = qScopeGuard([&] { QDir::setCurrent(folder); });
    Open(held.Path());
    EXPECT_TRUE(messages.texts.isEmpty());
    ASSERT_EQ(table.itemCount(), 2);
    EXPECT_EQ(form.SSpisok->Cell(1, 2), "Held 2");
    EXPECT_EQ(form.windowTitle(), TitleFor(held.Path()));

    const QByteArray listBefore = EncodeList(table).bytes;
    Open(QStringLiteral("/proc/self/status"));
    EXPECT_EQ(messages.texts, QStringList{U(kOpenFailed)});
    EXPECT_EQ(EncodeList(table).bytes, listBefore);
    EXPECT_EQ(form.SSpisok->Cell(1, 2), "Held 2");
    EXPECT_EQ(form.windowTitle(), TitleFor(held.Path()));
}

// The open command reads into the list itself: opening a list again holds no second copy of it.
TEST_F(FileCommands, OpeningTheListAgainHoldsNoMoreMemory) {
    const QString path = Path("big.zmb");
    QByteArray bytes;
    {
        GoodsTable big;
        big.SetItemCount(100);
        for (int i = 0; i < big.itemCount(); ++i) {
            big[i].name = std::string(255, 'a');
            big[i].receiptCount = kMaxLines;
            big[i].dispatchCount = kMaxLines;
            for (int j = 0; j < kMaxLines; ++j) {
                big[i].receipts[j] = {std::string(255, 'r'), j, std::string(255, 'n')};
                big[i].dispatches[j] = {std::string(255, 'd'), j, std::string(255, 'm')};
            }
        }
        bytes = EncodeList(big).bytes;
    }
    WriteFile(path, bytes);
    Open(path);
    ASSERT_EQ(table.itemCount(), 100);
    const size_t afterFirst = HeapBytesInUse();
    Open(path);
    Open(path);
    EXPECT_TRUE(messages.texts.isEmpty());
    ASSERT_EQ(table.itemCount(), 100);
    // Far less than the list itself, which a second table would hold again.
    EXPECT_LT(HeapBytesInUse(), afterFirst + static_cast<size_t>(bytes.size()) / 4);
}

TEST_F(FileCommands, SaveAfterAFailedOpenWritesToThePathThatFailed) {
    const QString missing = Path("missing.zmb");
    Open(missing);
    ASSERT_EQ(messages.texts, QStringList{U(kOpenFailed)});
    EXPECT_EQ(form.windowTitle(), TitleFor("NewFile.zmb"));

    table[0].name = "kept";
    table.SetItemCount(1);
    Save();
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(ReadFile(missing), EncodeList(table).bytes);
    EXPECT_EQ(form.windowTitle(), TitleFor(missing));
}

TEST_F(FileCommands, EmptyListSavesAsFourZeroBytesAndOpensAsOneEmptyRow) {
    const QString path = Path("empty");
    SaveAs(path);
    EXPECT_EQ(ReadFile(path + ".zmb"), QByteArray(4, '\0'));

    WriteFile(Path("two.zmb"), ListOf(2, "P"));
    Open(Path("two.zmb"));
    Open(path + ".zmb");
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(table.itemCount(), 0);
    EXPECT_EQ(form.SSpisok->RowCount(), 2);
    EXPECT_EQ(form.SSpisok->Cell(0, 1), "1");
    EXPECT_EQ(form.SSpisok->Cell(1, 1), "");
}

// The name given to the dialog and the name the file must end up with.
struct SaveAsName {
    const char* chosen;
    const char* written;
};

void PrintTo(const SaveAsName& name, std::ostream* out) {
    *out << name.chosen;
}

class SaveAsAppends : public FileCommands, public testing::WithParamInterface<SaveAsName> {};

TEST_P(SaveAsAppends, TheExtensionAlways) {
    table[0].name = "A";
    table.SetItemCount(1);
    SaveAs(Path(GetParam().chosen));
    const QString written = Path(GetParam().written);
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(form.files->currentFileName, written);
    EXPECT_EQ(form.windowTitle(), TitleFor(written));
    EXPECT_EQ(ReadFile(written), EncodeList(table).bytes);
    EXPECT_FALSE(QFile::exists(Path(GetParam().chosen)));
}

INSTANTIATE_TEST_SUITE_P(FileCommands, SaveAsAppends,
                         testing::Values(SaveAsName{"list", "list.zmb"}, SaveAsName{"list.zmb", "list.zmb.zmb"}),
                         [](const testing::TestParamInfo<SaveAsName>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, so "list.zmb" becomes "list_zmb".
                             return QString::fromUtf8(info.param.chosen).replace('.', '_').toStdString();
                         });

TEST_F(FileCommands, CancelledSaveAsChangesNothing) {
    uitest::CancelFileDialog();
    form.menus->N46->trigger();
    EXPECT_TRUE(uitest::AllModalStepsRan());
    EXPECT_EQ(form.files->currentFileName, "NewFile.zmb");
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(FileCommands, FailedSaveSaysSoAndKeepsTheOldFileAndTheTitle) {
    const QString path = Path("old.zmb");
    WriteFile(path, ListOf(1, "old"));
    Open(path);
    // A text the file could not give back whole is refused rather than cut.
    table[0].receipts[0].note = std::string("n\0n", 3);
    Save();
    EXPECT_EQ(messages.texts, QStringList{U(kSaveFailed)});
    EXPECT_EQ(ReadFile(path), ListOf(1, "old"));

    // A path under a regular file cannot be created; the title keeps naming the last good file.
    table[0].receipts[0].note = "short";
    SaveAs(path + "/inner");
    EXPECT_EQ(messages.texts, QStringList({U(kSaveFailed), U(kSaveFailed)}));
    EXPECT_EQ(form.files->currentFileName, path + "/inner.zmb");
    EXPECT_EQ(form.windowTitle(), TitleFor(path));
    EXPECT_EQ(ReadFile(path), ListOf(1, "old"));
}

// Once the new list is in place the save has succeeded: the title names it, and what the disk could not do
// after that is said on its own.
struct LateSaveFailure {
    const char* name;
    int failedRename;
    bool folderSyncFails;
    std::vector<const char*> messages;
};

const char* const kBackupNotKept = "Список сохранён, но прежний файл не удалось сохранить как shop.zmb.bak";
const char* const kNotSynced = "Список сохранён, но система не подтвердила его запись на диск: при отключении питания "
                               "сохранение может пропасть";

class SaveFailingLate : public FileCommands, public testing::WithParamInterface<LateSaveFailure> {};

TEST_P(SaveFailingLate, SaysWhatIsOnDisk) {
    const QString old = Path("old.zmb");
    const QString path = Path("shop.zmb");
    WriteFile(old, ListOf(1, "old"));
    WriteFile(path, ListOf(2, "previous"));
    Open(old);
    table[0].name = "saved";
    FaultyDisk disk;
    disk.failedRename = GetParam().failedRename;
    disk.folderSyncFails = GetParam().folderSyncFails;
    form.files->disk = &disk;
    SaveAs(Path("shop"));

    QStringList expected;
    for (const char* text : GetParam().messages) {
        expected << U(text);
    }
    EXPECT_EQ(messages.texts, expected);
    const bool saved = GetParam().messages.front() != kSaveFailed;
    EXPECT_EQ(ReadFile(path), saved ? EncodeList(table).bytes : ListOf(2, "previous"));
    EXPECT_EQ(form.windowTitle(), TitleFor(saved ? path : old));
}

INSTANTIATE_TEST_SUITE_P(FileCommands, SaveFailingLate,
                         testing::Values(LateSaveFailure{"ListCannotBePutInPlace", 0, false, {kSaveFailed}},
                                         LateSaveFailure{"BackupCannotBeRenamed", 1, false, {kBackupNotKept}},
                                         LateSaveFailure{"FolderCannotBeSynced", -1, true, {kNotSynced}},
                                         LateSaveFailure{
                                             "NeitherBackupNorSync", 1, true, {kBackupNotKept, kNotSynced}}),
                         CaseName());

TEST_F(FileCommands, ShorterListAfterALongerOneLeavesTheRestEmpty) {
    WriteFile(Path("long.zmb"), ListOf(5, "Long "));
    WriteFile(Path("short.zmb"), ListOf(2, "Short "));
    Open(Path("long.zmb"));
    Open(Path("short.zmb"));

    ASSERT_EQ(table.itemCount(), 2);
    EXPECT_EQ(table[1].name, "Short 2");
    EXPECT_EQ(table[1].receipts[2], nakladnye{});
    for (int i = 2; i < kMaxItems; ++i) {
        ASSERT_TRUE(table[i].IsEmpty()) << i;
    }
    EXPECT_EQ(form.SSpisok->RowCount(), 3);
    EXPECT_EQ(form.SSpisok->Cell(1, 2), "Short 2");

    // A position added now starts from the empty record: no sales, no opening stock, no lines.
    zemb& added = table[table.itemCount()];
    added.name = "New";
    table.SetItemCount(3);
    form.view->RefreshList();
    EXPECT_EQ(form.SSpisok->Cell(1, 3), "New");
    for (int c = 2; c <= 6; ++c) {
        EXPECT_EQ(form.SSpisok->Cell(c, 3), "") << c;
    }
}

// Two copies of the program over one list: the second is told, opens it all the same, and is told no more
// once the first has gone.
TEST_F(FileCommands, AListOpenInAnotherCopyOpensWithAWarning) {
    const QString path = Path("shop.zmb");
    WriteFile(path, ListOf(2, "A"));
    QProcess first;
    // A state folder of its own: no unsaved list of another test can hold the first copy up with a question.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), Path("state"));
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(MIRVAL_EXECUTABLE), {path});
    ASSERT_TRUE(first.waitForStarted());
    // The first copy opens the list once its splash has gone; a machine under load can take its time.
    ASSERT_TRUE(uitest::WaitFor([&] { return HoldsFlock(first.processId(), ListLock::LockPath(path)); }, 90000))
        << first.readAllStandardError().toStdString();

    Open(path);
    EXPECT_EQ(messages.texts, QStringList{U("Список shop.zmb уже открыт в другом окне программы")});
    EXPECT_EQ(form.windowTitle(), TitleFor(path));
    EXPECT_EQ(table.itemCount(), 2);

    first.kill();
    ASSERT_TRUE(first.waitForFinished());
    messages.texts.clear();
    Open(Path("other.zmb"));
    messages.texts.clear();
    Open(path);
    EXPECT_TRUE(messages.texts.isEmpty());
    // Held here now: a third copy would be told.
    ListLock third;
    EXPECT_FALSE(third.Take(path));
}

} // namespace
