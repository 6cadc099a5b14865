// How pages go out: a stopped or failed PDF leaves no file, page ranges, progress, a table's page breaks.
#include "toolkit/PrintedTable.h"
#include "toolkit/PagePainting.h"

#include "support/PdfReader.h"
#include "support/QtPrinters.h"
#include "support/TestCases.h"

#include "listfile/DiskFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageRanges>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A table of `rows` one-line rows, "Строка N", under the title "Пробный".
toolkit::PrintedTable Rows(int rows) {
    toolkit::PrintedTable table;
    table.title = U("Пробный");
    table.date = U("01.02.2027");
    table.columns = {{U("№"), true}, {U("Наименование"), false}};
    table.rowCount = rows;
    // The callback gets a zero-based row and prints it one higher, so row 0 reads "1" and "Строка
    // 1", and the last of 200 rows reads "Строка 200". It captures nothing, so it stays valid
    // after this function returns.
    table.row = [](int row) { return QStringList{QString::number(row + 1), U("Строка %1").arg(row + 1)}; };
    return table;
}

// Each test gets its own temporary folder, removed with the fixture. The tests that list the
// folder count on this: whatever they find there was put there by the test itself.
class PdfFiles : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running with paths in a folder that does not
    // exist.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_F(PdfFiles, ProgressIsToldOfEveryPageInTurn) {
    // 200 rows are enough to break the table over at least three pages, which the assertion on the
    // count below holds to.
    toolkit::TablePages pages(Rows(200));
    std::vector<std::pair<int, int>> told;
    ASSERT_EQ(toolkit::WritePdf(Path("a.pdf"), pages, toolkit::DefaultPageLayout(),
                                [&told](int page, int count) {
                                    told.emplace_back(page, count);
                                    return true;
                                }),
              toolkit::PrintOutcome::Done);
    // The page count is read back from the finished file, so the count told to the callback is
    // checked against what was really written.
    const int count = static_cast<int>(PdfPages(Path("a.pdf")).size());
    ASSERT_GT(count, 2);
    std::vector<std::pair<int, int>> expected;
    // Pages are told from zero with the whole count beside them: three pages give (0,3), (1,3),
    // (2,3), with no closing call of (3,3).
    for (int page = 0; page < count; ++page) {
        expected.emplace_back(page, count);
    }
    EXPECT_EQ(told, expected);
}

// A stop or a failure never leaves a PDF, neither a new one nor a cut one in place of the file that was there.
TEST_F(PdfFiles, AStoppedPrintLeavesNoFileAndTheOldOneAsItWas) {
    struct Case {
        const char* what;
        int stopAt;
        bool fileBefore;
    };
    // -1: the last page.
    const Case cases[] = {{"first page, no file", 0, false},
                          {"third page, no file", 2, false},
                          {"first page, a file", 0, true},
                          {"last page, a file", -1, true}};
    for (const Case& c : cases) {
        const QString path = Path("stopped.pdf");
        // All cases share one path, so what an earlier case left must go before this one sets up
        // its own starting state.
        QFile::remove(path);
        const QByteArray before("the PDF printed yesterday");
        if (c.fileBefore) {
            WriteFile(path, before);
        }
        toolkit::TablePages pages(Rows(200));
        bool stopped = false;
        const auto stop = [&c, &stopped](int page, int pages) {
            // The count is known only once the printing calls back, so -1 is turned into the last
            // page here. The flag is set anew on each call: with a stop at page 0, a further call
            // for page 1 would turn it back to false, and the check below would fail. It thus
            // proves both that the stop was reached and that no call followed it.
            stopped = page == (c.stopAt < 0 ? pages - 1 : c.stopAt);
            return !stopped;
        };
        EXPECT_EQ(toolkit::WritePdf(path, pages, toolkit::DefaultPageLayout(), stop), toolkit::PrintOutcome::Cancelled)
            << c.what;
        EXPECT_TRUE(stopped) << c.what;
        EXPECT_EQ(QFile::exists(path), c.fileBefore) << c.what;
        if (c.fileBefore) {
            EXPECT_EQ(ReadFile(path), before) << c.what;
        }
        // The whole folder is listed, not just the target path, so a partial file left under
        // another name shows up too.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), c.fileBefore ? QStringList{"stopped.pdf"} : QStringList{})
            << c.what;
    }
}

TEST_F(PdfFiles, ThatCannotBeWrittenFailsAndLeavesTheOldFile) {
    toolkit::TablePages pages(Rows(200));
    // Two targets that cannot be opened as a file: one in a missing folder, the other a folder
    // itself.
    EXPECT_EQ(toolkit::WritePdf(Path("no such folder/a.pdf"), pages), toolkit::PrintOutcome::Failed);
    EXPECT_EQ(toolkit::WritePdf(dir.path(), pages), toolkit::PrintOutcome::Failed);

    const QString path = Path("full.pdf");
    WriteFile(path, "the PDF printed yesterday");
    {
        // A disk that fills up while the pages go out.
        const FileSizeLimit limit(4096);
        // Without the limit in force the write could succeed, and the failure expected below would
        // say nothing. The old file is written before the limit starts.
        ASSERT_TRUE(limit.Applied());
        EXPECT_EQ(toolkit::WritePdf(path, pages), toolkit::PrintOutcome::Failed);
    }
    EXPECT_EQ(ReadFile(path), "the PDF printed yesterday");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"full.pdf"});
}

// A pipe stays a pipe: the pages go through it, for a print job that reads them on the other side.
TEST_F(PdfFiles, GoThroughAPipeAsTheyCome) {
    const QString fifo = Path("pipe");
    // The encoded name is a temporary that lives to the end of the whole expression, long enough
    // for the call to read its bytes.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    // Opening a pipe for reading waits until somebody opens it for writing, and the other way
    // round, so the two ends need two threads.
    std::thread reader([&fifo, &received] {
        QFile end(fifo);
        if (end.open(QIODevice::ReadOnly)) {
            received = end.readAll();
        }
    });
    toolkit::TablePages pages(Rows(3));
    EXPECT_EQ(toolkit::WritePdf(fifo, pages), toolkit::PrintOutcome::Done);
    // The bytes may be looked at only after the join, since until then the reader thread may still
    // be writing them.
    reader.join();
    EXPECT_TRUE(received.startsWith("%PDF-"));
    EXPECT_TRUE(received.trimmed().endsWith("%%EOF"));
    // Putting a finished file in place of the target by renaming would have left a regular file
    // here.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}

TEST_F(PdfFiles, PrintOnlyThePagesAskedForNumberedAsInTheWhole) {
    toolkit::TablePages pages(Rows(200));
    ASSERT_EQ(toolkit::WritePdf(Path("all.pdf"), pages), toolkit::PrintOutcome::Done);
    const qsizetype count = PdfPages(Path("all.pdf")).size();
    // With more than two pages, page 2 has a neighbour on both sides, so the rows just before and
    // just after it exist and their absence means something.
    ASSERT_GT(count, 2);
    QPageRanges ranges;
    // Page ranges count from one, while RowsOn below counts from zero: page 2 here is RowsOn(1).
    ranges.addPage(2);
    ASSERT_EQ(toolkit::WritePdf(Path("b.pdf"), pages, toolkit::DefaultPageLayout(), {}, ranges),
              toolkit::PrintOutcome::Done);
    const QStringList text = PdfPages(Path("b.pdf"));
    ASSERT_EQ(text.size(), 1);
    QStringList lines;
    for (const QString& line : text[0].split(QLatin1Char('\n'))) {
        // Runs of spaces between columns are squeezed to one, so the lines compare by their words
        // and not by their layout.
        lines << line.simplified();
    }
    // The header keeps the page's number and the count of the whole print, although this file
    // holds a single page.
    EXPECT_EQ(lines[0], U("Пробный 01.02.2027 стр. 2 из %1").arg(count));
    // The range is half open and zero-based, while printed numbers start at one. Were it 60 to
    // 120, rows 61 to 120 would be on the page and 60 and 121 would not. Whole lines are compared,
    // so row 6 cannot be mistaken for row 61.
    const auto [first, last] = pages.RowsOn(1);
    EXPECT_TRUE(lines.contains(U("%1 Строка %1").arg(first + 1)));
    EXPECT_FALSE(lines.contains(U("%1 Строка %1").arg(first)));
    EXPECT_TRUE(lines.contains(U("%1 Строка %1").arg(last)));
    EXPECT_FALSE(lines.contains(U("%1 Строка %1").arg(last + 1)));
}

TEST_F(PdfFiles, NotesStandUnderTheFirstPagesHeaderOnly) {
    toolkit::PrintedTable table = Rows(200);
    table.notes = {U("Примечание к накладной: первая поставка")};
    toolkit::TablePages pages(std::move(table));
    ASSERT_EQ(toolkit::WritePdf(Path("c.pdf"), pages), toolkit::PrintOutcome::Done);
    const QStringList text = PdfPages(Path("c.pdf"));
    ASSERT_GT(text.size(), 1);
    EXPECT_TRUE(text[0].contains(U("Примечание к накладной: первая поставка")));
    // Only the note's first word is looked for, so even a part of the note on the second page
    // would be caught.
    EXPECT_FALSE(text[1].contains(U("Примечание")));
}

} // namespace
