// A list named on the command line: opened as the open command opens a file the user chose.
#include "MainWindowDriver.h"
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "app/TZEMBv2.h"
#include "ledger/GoodsTable.h"
#include "listfile/FileCommands.h"
#include "listfile/ListCodec.h"
#include "support/ListBuilder.h"
#include "support/ProgramTest.h"
#include "support/TestCases.h"
#include "support/UiDriver.h"
#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using ::PrintTo;

// Starts the program with a relative list path from a temporary working folder and checks what the
// main window, the table and the message log hold once the splash is over. The fixture lays out
// the folders, and each test then hands a path, or nothing, to Start. One test runs the real
// message loop to check the timing; the others call the splash timer's handler themselves, so they
// need no waiting. The expected names use the full path, because the relative one stops resolving
// once the shop folder becomes current.
const char* const kOpenFailed = "Файл не удается открыть... :(";

QByteArray OnePosition() {
    GoodsTable table;
    ListBuilder(table).Position("Соль", 12);
    return EncodeList(table).bytes;
}

// The program started from a folder that holds "Мой магазин/Список 1.zmb".
class OpenAtStart : public apptest::ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(U("Мой магазин")));
        shopFolder = dir.filePath(U("Мой магазин"));
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }

    void Write(const QString& path, const QByteArray& bytes) {
        // The file is closed when this object goes out of scope, so its bytes are on disk before
        // the program looks for it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QString Title(const QString& file) const { return U(titlePrefix) + " - " + file; }

    QTemporaryDir dir;
    QString shopFolder;
};

TEST_F(OpenAtStart, OpensTheListOnceTheSplashHasGone) {
    const QString full = shopFolder + U("/Список 1.zmb");
    Write(full, OnePosition());
    // Halfway through the splash the list is not open yet.
    bool openDuringSplash = true;
    ShortenSplash();
    const int exitCode = apptest::RunMessageLoop(
        [&] {
            app.Start(U("Мой магазин/Список 1.zmb"));
            // Samples the table at half the splash time. The flag starts as true, so a timer that
            // never fires fails the test as well.
            QTimer::singleShot(kShortSplashMs / 2, [&] { openDuringSplash = app.table.itemCount() != 0; });
        },
        kShortSplashMs + 600);

    EXPECT_EQ(exitCode, apptest::kStillRunning);
    EXPECT_FALSE(openDuringSplash);
    EXPECT_FALSE(app.ZEMBv2->isVisible());
    EXPECT_TRUE(messages.texts.isEmpty());
    // The full path, as the open dialog gives it, and its folder is the working directory.
    EXPECT_EQ(form.files->currentFileName, full);
    EXPECT_EQ(form.windowTitle(), Title(full));
    EXPECT_EQ(QDir::currentPath(), shopFolder);
    ASSERT_EQ(app.table.itemCount(), 1);
    EXPECT_EQ(form.SSpisok->Cell(1, 1), U("Соль"));
    // Cell takes the column first and counts from zero, with the headings in row 0: column 3 of
    // row 1 shows the 12 given to Position.
    EXPECT_EQ(form.SSpisok->Cell(3, 1), "12");
    EXPECT_EQ(QApplication::activeWindow(), &form);
}

struct RefusedStart {
    const char* name;
    // Used only when exists is true; the missing case leaves it empty.
    QByteArray bytes;
    bool exists;
};

class OpenAtStartRefuses : public OpenAtStart, public testing::WithParamInterface<RefusedStart> {};

TEST_P(OpenAtStartRefuses, WithTheOpenCommandsMessageAndGoesOnWithTheEmptyList) {
    const QString full = shopFolder + U("/Список 1.zmb");
    if (GetParam().exists) {
        Write(full, GetParam().bytes);
    }
    app.Start(U("Мой магазин/Список 1.zmb"));
    app.ZEMBv2->Timer1Timer();

    EXPECT_EQ(messages.texts, QStringList{U(kOpenFailed)});
    EXPECT_EQ(app.table.itemCount(), 0);
    EXPECT_EQ(form.windowTitle(), Title("NewFile.zmb"));
    // As after a refused choice in the open dialog: a later save writes there.
    EXPECT_EQ(form.files->currentFileName, full);
    EXPECT_EQ(QDir::currentPath(), shopFolder);
    EXPECT_TRUE(form.isVisible());
}

// Dropping the last byte leaves nearly the whole position in the file, so the zero item count
// shows that a partly readable list leaves nothing behind.
INSTANTIATE_TEST_SUITE_P(Files, OpenAtStartRefuses,
                         testing::Values(RefusedStart{"Missing", {}, false},
                                         RefusedStart{"Damaged", OnePosition().chopped(1), true}),
                         CaseName());

TEST_F(OpenAtStart, WithoutAListNothingChanges) {
    app.Start();
    app.ZEMBv2->Timer1Timer();

    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(form.files->currentFileName, "NewFile.zmb");
    EXPECT_EQ(form.windowTitle(), Title("NewFile.zmb"));
    EXPECT_EQ(QDir::currentPath(), dir.path());
}

} // namespace
