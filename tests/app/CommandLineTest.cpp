// The program as a shell runs it: help, version, wrong arguments and the CSV export, with no display at all.
#include "app/CommandLine.h"

#include "ledger/GoodsTable.h"
#include "listfile/ListCodec.h"
#include "support/ListBuilder.h"
#include "support/PdfReader.h"
#include "support/ReportsEmpty.h"
#include "support/TestCases.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using ::PrintTo;

// What one run left behind. The exit code starts at -1, which is neither the 0 nor the 1 the tests
// expect, so a run that did not end cannot pass for a success or for a refusal.
struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built program with no display: anything that tried to open a window would fail.
Outcome Mirval(const QStringList& arguments, const QString& outputFile = QString()) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a test run set to a platform such as offscreen would hand it down,
    // and a window could then open unnoticed.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    // As a login session has it; without it a GUI application warns on standard error.
    static const QTemporaryDir runtime;
    // The folder is static, so all runs share it and it is removed when the test program ends.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(environment);
    // With the output sent to a file there is nothing left to read from the process, and
    // Outcome::out stays empty.
    if (!outputFile.isEmpty()) {
        process.setStandardOutputFile(outputFile);
    }
    // The path comes from the build as a macro. A real process is started, so the exit code and
    // both streams are what a shell would see.
    process.start(QStringLiteral(MIRVAL_EXECUTABLE), arguments);
    Outcome run;
    // False after 60 seconds and also when the program could not be started; a crash is caught by
    // the exit status. The caller gets the untouched Outcome, with its -1.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "mirval did not end normally: " << process.readAllStandardError().toStdString();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Gives each test a temporary folder of its own, removed with everything in it when the test ends.
class CommandLineRun : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes the bytes exactly as given and returns the full path. The file is closed on return,
    // so the program started next finds all of it.
    QString Write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(CommandLineRun, ExportWritesTheListAsCsvAndOpensNoWindow) {
    GoodsTable table;
    // The first name holds a quote, a comma and a semicolon, so it must come out in quotes with
    // the inner ones doubled. The second needs none and goes below zero in stock.
    ListBuilder(table)
        .Position("Чай \"Жёлтый\", 100г; пачка", 4)
        .Sale(3, 1)
        .Receipt("17", 6, "note")
        .Position("Sugar")
        .Dispatch("5", 2);
    const QString path = Write("Чай и сахар.zmb", EncodeList(table).bytes);

    const Outcome run = Mirval({"--export-csv", path});

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err.toStdString(), "");
    const std::string days = ",1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31";
    // After the name come stock, opening, sold, received and dispatched, then the 31 days. For tea
    // the stock is 4 + 6 - 1 = 9 and the 1 stands again under day 3; for sugar it is 0 - 2 = -2.
    EXPECT_EQ(
        run.out.toStdString(),
        "№,Наименование,В наличии,Ост.на месяц,Продано,Получено,Отписано" + days + "\r\n" +
            "1,\"Чай \"\"Жёлтый\"\", 100г; пачка\",9,4,1,6,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
            "0,0,0\r\n" +
            "2,Sugar,-2,0,0,0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
}

TEST_F(CommandLineRun, ExcelExportHasAByteOrderMarkAndSemicolons) {
    GoodsTable table;
    // The comma is not the separator here, yet the name is still expected in quotes. The sale on
    // day 31 checks the last column.
    ListBuilder(table).Position("Чай, 100г", 4).Sale(31, 1);
    const QString path = Write("Чай.zmb", EncodeList(table).bytes);

    // Days 1 to 30 give thirty times ";0"; the ";1" of day 31 is added in the comparison below.
    std::string days;
    for (int d = 1; d < 31; ++d) {
        days += ";0";
    }
    // In either order of the two options.
    for (const QStringList& arguments :
         {QStringList{"--excel", "--export-csv", path}, QStringList{"--export-csv", "--excel", path}}) {
        const Outcome run = Mirval(arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err.toStdString(), "");
        // The three bytes of the mark come before the first heading, with nothing between them.
        EXPECT_TRUE(run.out.startsWith("\xEF\xBB\xBF№;Наименование;В наличии;Ост.на месяц;")) << run.out.toStdString();
        // The row must also be the last thing written. The stock is 4 - 1 = 3.
        EXPECT_TRUE(run.out.toStdString().ends_with("\r\n1;\"Чай, 100г\";3;4;1;0;0" + days + ";1\r\n"))
            << run.out.toStdString();
    }
}

// A list of one position, for the damaged files below.
QByteArray OnePosition() {
    GoodsTable table;
    ListBuilder(table).Position("Sugar", 3);
    return EncodeList(table).bytes;
}

// The name's length field, little-endian, follows the count: its highest byte makes it far too long.
QByteArray WithNameTooLong(QByteArray bytes) {
    // Bytes 0 to 3 are the count and 4 to 7 the length, so this is its highest byte and the length
    // becomes at least 0x7F000000, over two thousand million. The refusal names byte 4, where the
    // field begins.
    bytes[7] = '\x7F';
    return bytes;
}

// SystemStatus: the system's status file of the process, which says it is empty and holds text.
enum class Made { File, Missing, Folder, SystemStatus };

// An input the export must turn down. `bytes` is used only with Made::File; for the others it is
// left empty.
struct RefusedExport {
    const char* name;
    Made made;
    QByteArray bytes;
    // What follows "mirval: PATH: ".
    std::string reason;
};

class ExportRefuses : public CommandLineRun, public testing::WithParamInterface<RefusedExport> {};

TEST_P(ExportRefuses, SayingWhichFileAndWhy) {
    QString path = dir.filePath(QStringLiteral("list.zmb"));
    // Made::Missing has no branch: the path is passed on with nothing created there.
    if (GetParam().made == Made::File) {
        path = Write("list.zmb", GetParam().bytes);
    } else if (GetParam().made == Made::Folder) {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("list.zmb")));
    } else if (GetParam().made == Made::SystemStatus) {
        // "self" is resolved by whichever process opens the path, so the program reads its own
        // status and not the test's.
        path = QStringLiteral("/proc/self/status");
    }
    const Outcome run = Mirval({"--export-csv", path});
    EXPECT_EQ(run.exitCode, 1);
    // Nothing may reach standard output on a refusal, or a shell redirect would keep part of a
    // table.
    EXPECT_EQ(run.out.toStdString(), "");
    // The whole of standard error is compared, so a second line or a Qt warning fails the case as
    // well.
    EXPECT_EQ(run.err.toStdString(), "mirval: " + path.toStdString() + ": " + GetParam().reason + "\n");
}

// Offsets in the reasons count from 0. Bytes after the list are reported at the size of the valid
// part, which is the first byte too many. The arrays with zero bytes are given their length of 4,
// since otherwise they would end at the first zero.
INSTANTIATE_TEST_SUITE_P(
    Files, ExportRefuses,
    testing::Values(
        RefusedExport{"Missing", Made::Missing, {}, "нет такого файла"},
        RefusedExport{"Folder", Made::Folder, {}, "это папка, а не файл списка"},
        // A count of one position and nothing after it.
        RefusedExport{"Truncated", Made::File, QByteArray("\x01\x00\x00\x00", 4),
                      "файл повреждён или не является списком (байт 0)"},
        RefusedExport{"CountTooLarge", Made::File, QByteArray("\xFF\xFF\x00\x00", 4),
                      "файл повреждён или не является списком (байт 0)"},
        RefusedExport{"NameLengthOutOfRange", Made::File, WithNameTooLong(OnePosition()),
                      "файл повреждён или не является списком (байт 4)"},
        RefusedExport{"BytesAfterTheList", Made::File, OnePosition() + "abc",
                      "файл повреждён или не является списком (байт " + std::to_string(OnePosition().size()) + ")"},
        RefusedExport{"SystemStatus", Made::SystemStatus, {}, "файл повреждён или не является списком (байт 0)"}),
    CaseName());

// The size a file reports is not its content: one that says it is empty is read to its end.
TEST_F(CommandLineRun, ExportReadsAFileThatSaysItIsEmptyToItsEnd) {
    GoodsTable table;
    ListBuilder(table).Position("Held", 4);
    const ReportsEmpty held(EncodeList(table).bytes);
    // Without /proc the file cannot be made, and the test counts as skipped rather than failed.
    if (!held.Made()) {
        GTEST_SKIP() << "no /proc";
    }
    const Outcome run = Mirval({"--export-csv", held.Path()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err.toStdString(), "");
    // Taking the size at its word would give no such row. With only an opening of 4, the stock is
    // 4 as well and the other sums are 0.
    EXPECT_NE(run.out.indexOf("\r\n1,Held,4,4,0,0,0,"), -1) << run.out.toStdString();
}

TEST_F(CommandLineRun, ExportThatCannotBeWrittenFails) {
    // Four zero bytes are a count of 0, a valid list with no positions. The refusal can then come
    // only from the output.
    const QString path = Write("empty.zmb", QByteArray(4, '\0'));
    // On Linux /dev/full can be opened, but every write to it fails as on a full disk. The program
    // has to notice that and not end with 0.
    const Outcome run = Mirval({"--export-csv", path}, QStringLiteral("/dev/full"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.toStdString(), "Не удается записать CSV в стандартный вывод.\n");
}

TEST_F(CommandLineRun, PrintPdfWritesTheStockSheetAndOpensNoWindow) {
    GoodsTable table;
    // Bread has 10 - 4 = 6 in stock and salt 0 + 2 = 2, which makes the total of 8 below.
    ListBuilder(table).Position("Хлеб", 10).Sale(3, 4).Position("Соль").Receipt("7", 2);
    const QString list = Write("Склад.zmb", EncodeList(table).bytes);
    const QString pdf = dir.filePath(QStringLiteral("опись.pdf"));

    const Outcome run = Mirval({"--print-pdf", pdf, list});

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.toStdString(), "");
    EXPECT_EQ(run.err.toStdString(), "");
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    QStringList lines;
    for (const QString& line : pages[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Runs of blanks between the columns become one space, so the comparison does not depend
        // on how the text was spaced out.
        lines << line.simplified();
    }
    // Stops the test here if lines are missing, because the checks below index into the list.
    ASSERT_EQ(lines.size(), 6) << pages[0].toStdString();
    EXPECT_TRUE(lines[0].startsWith(U("Склад.zmb "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(U(" стр. 1 из 1"))) << lines[0].toStdString();
    // The two lines after the heading are not compared. Zeros are blank in the rows of positions,
    // so salt shows only its stock of 2 and its receipt of 2, while the total row prints its 0.
    EXPECT_EQ(lines.mid(3), (QStringList{U("1 Хлеб 6 10 4"), U("2 Соль 2 2"), U("Итого 8 10 4 2 0")}));
    const QSizeF a4 = PdfPageSize(pdf);
    // A4 is 210 by 297 mm, at 72 points to the inch about 595.3 by 841.9; one point either way is
    // allowed.
    EXPECT_NEAR(a4.width(), 595, 1);
    EXPECT_NEAR(a4.height(), 842, 1);
}

TEST_F(CommandLineRun, PrintPdfRefusals) {
    // An empty but valid list, so the cases that use it are refused for another reason than its
    // content.
    const QString list = Write("empty.zmb", QByteArray(4, '\0'));
    struct Case {
        const char* what;
        QStringList arguments;
        std::string err;
    };
    // The cases share this path and none removes it, so a file left by one would fail those after
    // it too.
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const Case cases[] = {
        {"a list that is not there",
         {"--print-pdf", pdf, dir.filePath(QStringLiteral("missing.zmb"))},
         "mirval: " + dir.filePath(QStringLiteral("missing.zmb")).toStdString() + ": нет такого файла\n"},
        {"a broken list",
         {"--print-pdf", pdf, Write("broken.zmb", QByteArray("\x01\x00\x00\x00", 4))},
         "mirval: " + dir.filePath(QStringLiteral("broken.zmb")).toStdString() +
             ": файл повреждён или не является списком (байт 0)\n"},
        {"a folder that is not there",
         {"--print-pdf", dir.filePath(QStringLiteral("nowhere/out.pdf")), list},
         "Не удается записать PDF в «" + dir.filePath(QStringLiteral("nowhere/out.pdf")).toStdString() + "».\n"},
        {"no list", {"--print-pdf", pdf}, "Не указан список для печати.\n"},
        {"two lists", {"--print-pdf", pdf, list, list}, "Лишний аргумент «" + list.toStdString() + "».\n"},
        {"no file name", {"--print-pdf"}, "Отсутствует значение после «--print-pdf».\n"},
    };
    // All cases run in one test, so each check names its case. EXPECT lets the rest run on after a
    // failure.
    for (const Case& c : cases) {
        const Outcome run = Mirval(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_EQ(run.out.toStdString(), "") << c.what;
        EXPECT_EQ(run.err.toStdString(), c.err) << c.what;
        EXPECT_FALSE(QFile::exists(pdf)) << c.what;
    }
}

// `out` is a piece to look for in standard output, while `err` is the whole of standard error.
struct ArgumentsCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    std::string out;
    std::string err;
};

class CommandLineAnswers : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineAnswers, WithoutAWindow) {
    const Outcome run = Mirval(GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_EQ(run.err.toStdString(), GetParam().err);
    // An empty text is found in any output, so "prints nothing" needs a comparison of its own.
    if (GetParam().out.empty()) {
        EXPECT_EQ(run.out.toStdString(), "");
    } else {
        EXPECT_NE(run.out.toStdString().find(GetParam().out), std::string::npos) << run.out.toStdString();
    }
}

// The files named here are never created: help and version answer without them, and wrong
// arguments are refused before a list is looked for. Help wins even when an export is asked for as
// well.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineAnswers,
    testing::Values(
        ArgumentsCase{"Version", {"--version"}, 0, "Мирвал 2.2\n", ""},
        ArgumentsCase{"ShortVersion", {"-v"}, 0, "Мирвал 2.2\n", ""},
        ArgumentsCase{"Help", {"--help"}, 0, "  --export-csv <файл>     Вывести список товаров", ""},
        ArgumentsCase{"ShortHelp", {"-h", "list.zmb"}, 0, "[параметры] [файл]\n", ""},
        ArgumentsCase{"HelpWinsOverExport", {"--export-csv", "x.zmb", "--help"}, 0, "Аргументы:\n", ""},
        ArgumentsCase{"UnknownOption", {"--bogus"}, 1, "", "Неизвестный параметр «bogus».\n"},
        ArgumentsCase{"ExportWithoutFile", {"--export-csv"}, 1, "", "Отсутствует значение после «--export-csv».\n"},
        ArgumentsCase{"ExcelWithoutExport",
                      {"--excel", "a.zmb"},
                      1,
                      "",
                      "Параметр «--excel» действует только вместе с «--export-csv».\n"},
        ArgumentsCase{"ExportOfTwoFiles", {"--export-csv", "a.zmb", "b.zmb"}, 1, "", "Лишний аргумент «b.zmb».\n"},
        ArgumentsCase{"TwoLists", {"a.zmb", "b.zmb"}, 1, "", "Лишний аргумент «b.zmb».\n"}),
    CaseName());

// Arguments and whether they call for a display. Unlike the cases above, these call NeedsWindow
// directly and start no process.
struct WindowCase {
    const char* name;
    QStringList arguments;
    bool needsWindow;
};

class NeedsWindowFor : public testing::TestWithParam<WindowCase> {};

TEST_P(NeedsWindowFor, Arguments) {
    // The program's own name goes first, as it does in the arguments a process receives.
    EXPECT_EQ(NeedsWindow(QStringList{"mirval"} + GetParam().arguments), GetParam().needsWindow);
}

// Arguments that are refused need no window, since the refusal goes to standard error: two lists,
// --excel alone, a misspelt option. An option of Qt itself gives true, even beside --help.
INSTANTIATE_TEST_SUITE_P(Cases, NeedsWindowFor,
                         testing::Values(WindowCase{"NoArguments", {}, true},
                                         WindowCase{"AList", {"Список 1.zmb"}, true},
                                         WindowCase{"TwoLists", {"a.zmb", "b.zmb"}, false},
                                         WindowCase{"Export", {"--export-csv", "a"}, false},
                                         WindowCase{"PrintPdf", {"--print-pdf", "a.pdf", "a.zmb"}, false},
                                         WindowCase{"ExcelAlone", {"--excel", "a.zmb"}, false},
                                         WindowCase{"Help", {"-h"}, false}, WindowCase{"Version", {"--version"}, false},
                                         WindowCase{"QtWindowOption", {"-platform", "offscreen", "a.zmb"}, true},
                                         WindowCase{"QtStyleWithHelp", {"-style=fusion", "--help"}, true},
                                         WindowCase{"Typo", {"--exprot-csv", "a.zmb"}, false}),
                         CaseName());

} // namespace
