// The print commands as a user reaches them: "Печать..." in the file menu and in the report windows, the sales
// chart of "Дополнительно"; every dialog answered through its real buttons, the PDFs read back.
#include "app/MainMenus.h"
#include "app/TForm1.h"
#include "invoices/TFOtchetNakl.h"
#include "ledger/GoodsTable.h"
#include "listfile/DiskFiles.h"
#include "listfile/FileCommands.h"
#include "listfile/ListCodec.h"
#include "sales/SalesChartWindow.h"
#include "sales/TFOtchDey.h"
#include "support/MainWindowDriver.h"
#include "support/PdfReader.h"
#include "support/PrintDriver.h"
#include "support/ProgramTest.h"
#include "support/QtPrinters.h"
#include "support/TestCases.h"
#include "toolkit/PagePainting.h"
#include "toolkit/Printing.h"
#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives printing through the menu, the report windows and the sales chart, then reads the
// resulting PDFs back as lines of text. A print command blocks in its modal dialog, so each test
// queues the dialog's answers first, triggers the command, and afterwards checks that the queued
// steps really ran. The output goes to a temporary folder, which lets the failure tests look for
// leftover files. The table is shared with the running program: a test changes it directly and
// calls Refresh to bring the windows up to date.
class PrintCommands : public apptest::ProgramTest {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override {
        // The progress delay outlives a single test, and the cancelling test sets it to 0, so the
        // 400 is put back here for whichever test runs next.
        toolkit::SetPrintProgressDelay(400);
        if (app.FSalesChart->isVisible()) {
            app.FSalesChart->close();
        }
        apptest::ProgramTest::TearDown();
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // The pages' lines with their runs of spaces made one.
    static QStringList Lines(const QString& pdf) {
        // Pages are joined into one list, so an index counts across page breaks. Blank lines are
        // dropped and do not shift it.
        QStringList lines;
        for (const QString& page : PdfPages(pdf)) {
            for (const QString& line : page.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (!line.trimmed().isEmpty()) {
                    lines << line.simplified();
                }
            }
        }
        return lines;
    }

    QTemporaryDir dir;
};

TEST_F(PrintCommands, FileMenuPrintsTheListsStockSheetWithTheCommandLinesPages) {
    // Bread starts at 10, sells 4 and receives 5, leaving 11. Salt has no opening stock and sends
    // out 2, leaving -2. The totals row therefore begins with 9.
    list.Position("Хлеб", 10).Sale(3, 4).Receipt("П-1", 5).Position("Соль").Dispatch("О-1", 2);
    const QString listPath = Path("Склад.zmb");
    WriteFile(listPath, EncodeList(table).bytes);
    form.files->OpenChosenFile(listPath);
    ASSERT_TRUE(messages.texts.isEmpty());

    QString offered;
    // Must be queued before the menu item is chosen: that call does not return until the dialog
    // has closed.
    uitest::WhenModal([&](QWidget* dialog) {
        offered = dialog->findChild<QLineEdit*>("filename")->text();
        uitest::ChoosePdfFile(dialog, Path("из окна.pdf"));
        uitest::ClickButton(dialog, U("Печать"));
    });
    ASSERT_TRUE(ActivateMainWindow());
    apptest::ChooseMenuItem(app, "NPrint");
    // Without this check, a dialog that never opened would leave the steps unused and unnoticed.
    EXPECT_TRUE(uitest::AllModalStepsRan());
    EXPECT_TRUE(offered.endsWith(U("/Склад.pdf"))) << offered.toStdString();
    EXPECT_TRUE(messages.texts.isEmpty());

    const QStringList lines = Lines(Path("из окна.pdf"));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], U("Склад.zmb ") + toolkit::PrintedDate() + U(" стр. 1 из 1"));
    // The first three lines are the page heading and the column titles. Zero quantities are
    // printed as blanks and vanish when spaces are merged, so the salt row has only its stock of
    // -2 and the 2 dispatched.
    EXPECT_EQ(lines.mid(3), (QStringList{U("1 Хлеб 11 10 4 5"), U("2 Соль -2 2"), U("Итого 9 10 4 5 2")}));

    // The evening job's PDF of the same list: the same pages.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt expects a private runtime directory, which a test machine may not have set; the temporary
    // folder serves as one for the child process.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MIRVAL_EXECUTABLE), {"--print-pdf", Path("вечером.pdf"), listPath});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The text and the page size are compared rather than the raw bytes, since a PDF also records
    // when it was made.
    EXPECT_EQ(PdfPages(Path("вечером.pdf")), PdfPages(Path("из окна.pdf")));
    EXPECT_EQ(PdfPageSize(Path("вечером.pdf")), PdfPageSize(Path("из окна.pdf")));
}

TEST_F(PrintCommands, AStockSheetThatCannotBeWrittenIsSaid) {
    // Enough rows to push the PDF past the 4096 bytes allowed below, so that writing fails
    // partway.
    for (int i = 0; i < 300; ++i) {
        list.Position("Товар", i);
    }
    Refresh();
    uitest::PrintToPdf(Path("полный диск.pdf"));
    ASSERT_TRUE(ActivateMainWindow());
    {
        // The limit lasts only for this block, so the checks after it run without it.
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Applied());
        apptest::ChooseMenuItem(app, "NPrint");
    }
    EXPECT_TRUE(uitest::AllModalStepsRan());
    EXPECT_EQ(messages.texts, QStringList{U("Файл не удается создать... :(")});
    EXPECT_FALSE(QFile::exists(Path("полный диск.pdf")));
}

// The worst list's sheet takes a while: its progress window's "Отмена" stops it, and no file is left.
TEST_F(PrintCommands, TheWorstListsSheetCanBeCancelledLeavingNoFile) {
    for (int i = 0; i < kMaxItems; ++i) {
        // Each name has the full permitted length and repeats one byte. The byte runs from 0xC0 to
        // 0xDF and starts over every 32 positions, so position 32 has the same name as position 0.
        table[i].name = std::string(kMaxTextBytes, static_cast<char>(0xC0 + i % 32));
        table[i].monthStart = i;
    }
    // The rows were filled by index, which leaves the count alone; the list has them only once it
    // is set.
    table.SetItemCount(kMaxItems);
    Refresh();
    toolkit::SetPrintProgressDelay(0);
    uitest::PrintToPdf(Path("большой.pdf"));
    // Queued after the print dialog's answer because the progress window appears second.
    uitest::CancelProgress();
    ASSERT_TRUE(ActivateMainWindow());
    apptest::ChooseMenuItem(app, "NPrint");
    EXPECT_TRUE(uitest::AllModalStepsRan());
    // Looks for files of any name, so a partial file under a temporary name would be caught too.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages.texts.isEmpty());
}

struct ReportCase {
    const char* name;
    Qt::Key key;
    // The first line is given without its date and page number, which the test appends at run time
    // because the date changes daily.
    QStringList expected;
};

class ReportPrint : public PrintCommands, public testing::WithParamInterface<ReportCase> {};

// Printed from the open report, which stays open with "Закрыть" focused, so that Enter closes it.
TEST_P(ReportPrint, PrintsTheReportAsItWasMadeAndLeavesItOpen) {
    // Both sales fall on day 1, giving 4 - 1 = 3 for the day report. Both receipts carry the
    // number 15 and so form one invoice of 10 - 2 = 8.
    list.Position("Хлеб").Sale(1, 4).Receipt("15", 10, "срочно").Position("Соль").Sale(1, -1).Receipt("15", -2);
    Refresh();
    QWidget* report = nullptr;
    bool focusedAfter = false;
    uitest::WhenModal([&](QWidget* window) {
        report = window;
        ASSERT_TRUE(uitest::WaitFor([window] { return QApplication::activeWindow() == window; }));
        // A second dialog opens from inside the first one's step, so its answer is queued here,
        // just before the click that opens it.
        uitest::PrintToPdf(Path("отчет.pdf"));
        uitest::ClickButton(window, U("Печать..."));
        auto* close = uitest::FindButton(window, U("Закрыть"));
        focusedAfter = uitest::WaitFor([close] { return close->hasFocus(); });
        QTest::keyClick(window, Qt::Key_Return);
    });
    ASSERT_TRUE(ActivateMainWindow());
    PressKey(GetParam().key);
    EXPECT_TRUE(uitest::AllModalStepsRan());
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(focusedAfter);
    // The window is read after it has closed, so this relies on report windows being hidden, not
    // destroyed, on closing.
    EXPECT_FALSE(report->isVisible());
    QStringList expected = GetParam().expected;
    expected[0] += U(" ") + toolkit::PrintedDate() + U(" стр. 1 из 1");
    EXPECT_EQ(Lines(Path("отчет.pdf")), expected);
    EXPECT_TRUE(messages.texts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportPrint,
                         testing::Values(ReportCase{"Day",
                                                    Qt::Key_H,
                                                    {U("Отчет по продажам за 1е число"), U("№ Наименование Кол"),
                                                     U("1 Хлеб 4"), U("2 Соль -1"), U("Итого 3")}},
                                         ReportCase{"Invoice",
                                                    Qt::Key_R,
                                                    {U("Накладная 15"), U("Примечание к накладной: срочно"),
                                                     U("№ Наименование Кол"), U("1 Хлеб 10"), U("2 Соль -2"),
                                                     U("Итого 8")}}),
                         CaseName());

TEST_F(PrintCommands, TheSalesChartFollowsThePositionAndLeavesTheKeyboardToTheMainWindow) {
    list.Position("Хлеб").Sale(1, 4).Sale(2, -1).Position("Соль").Sale(1, 6).Sale(31, 2);
    Refresh();
    ASSERT_TRUE(ActivateMainWindow());
    ASSERT_TRUE(apptest::FocusOn(form.SSpisok));
    apptest::ChooseMenuItem(app, "NSalesChart");
    SalesChartWindow& chart = *app.FSalesChart;
    ASSERT_TRUE(uitest::WaitFor([&] { return chart.isVisible(); }));
    EXPECT_TRUE(chart.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(chart.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(uitest::WaitFor([this] { return QApplication::activeWindow() == &form && form.SSpisok->hasFocus(); }));
    EXPECT_EQ(chart.Data().caption, U("Хлеб"));
    // Days count from zero: days[0] is the 1st of the month, with 4 sold, and days[1] is the 2nd,
    // with -1.
    EXPECT_EQ(chart.Data().sales.days[0], 4);
    EXPECT_EQ(chart.Data().sales.days[1], -1);
    EXPECT_EQ(chart.Data().sales.total, 3);
    // Forces a paint, so that the layout read next belongs to the current data.
    chart.Chart->grab();
    // Bar heights follow the size of the number without its sign: 4 against -1 gives four times
    // the height, within one pixel of rounding.
    EXPECT_NEAR(chart.PaintedLayout().bars[0].height(), 4 * chart.PaintedLayout().bars[1].height(), 1);
    // Screen coordinates grow downwards, so the bar for the negative day starts lower than the
    // positive one.
    EXPECT_GT(chart.PaintedLayout().bars[1].top(), chart.PaintedLayout().bars[0].top());

    // The keys stay the main window's: the next position is shown at once.
    PressKey(Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(chart.Data().caption, U("Соль"));
    EXPECT_EQ(chart.Data().sales.total, 8);
    EXPECT_EQ(QApplication::activeWindow(), &form);

    // The whole list, by the mouse; then a new sale shows there too.
    QTest::mouseClick(chart.ChWholeList, Qt::LeftButton, {}, QPoint(6, chart.ChWholeList->height() / 2));
    EXPECT_TRUE(chart.ChWholeList->isChecked());
    EXPECT_EQ(chart.Data().caption, U("Весь список"));
    EXPECT_EQ(chart.Data().sales.days[0], 10);
    EXPECT_EQ(chart.Data().sales.total, 11);
    // Adds 5 on the fifth day straight into the table, which raises the whole list's total from 11
    // to the 16 expected in the print.
    table[0].sales[4] = 5;
    Refresh();
    EXPECT_EQ(chart.Data().sales.days[4], 5);
    EXPECT_EQ(QApplication::activeWindow(), &form);

    uitest::PrintToPdf(Path("график.pdf"));
    QTest::mouseClick(chart.BPrint, Qt::LeftButton);
    EXPECT_TRUE(uitest::AllModalStepsRan());
    const QStringList lines = Lines(Path("график.pdf"));
    EXPECT_TRUE(lines.contains(U("Весь список"))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(U("Продано за месяц: 16"))) << lines.join('\n').toStdString();
    EXPECT_TRUE(messages.texts.isEmpty());
}

} // namespace
