// The print command's dialogs as a user answers them: the print dialog, its "Просмотр" and the preview, the
// progress window's "Отмена".
#include "toolkit/Printing.h"

#include "support/PdfReader.h"
#include "support/PrintDriver.h"
#include "support/QtPrinters.h"
#include "support/TestCases.h"
#include "support/UiDriver.h"
#include "toolkit/PrintedTable.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A table of `rows` rows "Строка N" under the title "Пробный".
toolkit::TablePages Rows(int rows, const QString& title = U("Пробный")) {
    toolkit::PrintedTable table;
    table.title = title;
    table.date = U("01.02.2027");
    table.columns = {{U("№"), true}, {U("Наименование"), false}};
    table.rowCount = rows;
    // Rows come in zero-based and are printed from one, so a table of 200 ends with "Строка 200",
    // which a test looks for on the last page.
    table.row = [](int row) { return QStringList{QString::number(row + 1), U("Строка %1").arg(row + 1)}; };
    return toolkit::TablePages(std::move(table));
}

class PrintDialogs : public uitest::WindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override {
        // The delay is set through a free function and outlives the fixture, so a test that
        // lowered it to 0 would change the tests after it.
        toolkit::SetPrintProgressDelay(400);
        uitest::WindowTest::TearDown();
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    toolkit::Printing printing;
    uitest::MessageLog messages;
};

TEST_F(PrintDialogs, OfferAPdfInTheWorkingFolderOnA4PortraitWithAPreviewButton) {
    // The working folder belongs to the whole process, and the offered path is built from it, so
    // it is set before Print opens the dialog.
    QDir::setCurrent(dir.path());
    QString offered;
    QStringList buttons;
    // The step is registered before Print because Print comes back only once its dialog has been
    // answered. It copies what it needs into locals, which are checked afterwards.
    uitest::WhenModal([&](QWidget* dialog) {
        offered = dialog->findChild<QLineEdit*>("filename")->text();
        for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons()) {
            // The ampersand only marks the shortcut letter, so it is dropped before the captions
            // are compared.
            buttons << button->text().remove(QLatin1Char('&'));
        }
        uitest::ClickButton(dialog, U("Отмена"));
    });
    toolkit::TablePages pages = Rows(3);
    printing.Print(pages, U("Склад.pdf"));
    EXPECT_TRUE(uitest::AllModalStepsRan());
    EXPECT_EQ(offered, QDir(dir.path()).absoluteFilePath(U("Склад.pdf")));
    EXPECT_TRUE(buttons.contains(U("Печать")) && buttons.contains(U("Просмотр")) && buttons.contains(U("Отмена")))
        << buttons.join(',').toStdString();
    // The dialog was cancelled without touching any setting, so this layout is the one the printer
    // starts with.
    const QPageLayout layout = printing.Printer().pageLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// The dialog is built once; each print offers its own document's name, one a folder can hold.
TEST_F(PrintDialogs, EachPrintOffersItsOwnPdfName) {
    QDir::setCurrent(dir.path());
    struct Case {
        QString asked;
        QString offered;
    };
    // A slash becomes an underscore, since it would otherwise name a folder. The long name has 10
    // + 255 characters before its extension; they are cut to kPdfNameLength and ".pdf" is put back
    // after the cut, so the extension is never lost. A name that is nothing but the extension gets
    // "Печать" in front.
    const Case cases[] = {
        {U("Склад.pdf"), U("Склад.pdf")},
        {U("Накладная 15/2.pdf"), U("Накладная 15_2.pdf")},
        {U("Накладная ") + QString(255, QChar(0x0429)) + U(".pdf"),
         (U("Накладная ") + QString(255, QChar(0x0429))).left(toolkit::kPdfNameLength) + U(".pdf")},
        {U(".pdf"), U("Печать.pdf")},
    };
    // The same Printing object serves every case, so a name left over from the case before would
    // show up as the wrong offer.
    for (const Case& c : cases) {
        QString offered;
        uitest::WhenModal([&](QWidget* dialog) {
            offered = dialog->findChild<QLineEdit*>("filename")->text();
            uitest::ClickButton(dialog, U("Отмена"));
        });
        toolkit::TablePages pages = Rows(3);
        printing.Print(pages, c.asked);
        EXPECT_TRUE(uitest::AllModalStepsRan());
        EXPECT_EQ(offered, QDir(dir.path()).absoluteFilePath(c.offered));
    }
}

TEST_F(PrintDialogs, PrintToTheChosenPdfFile) {
    uitest::PrintToPdf(Path("вывод.pdf"));
    toolkit::TablePages pages = Rows(200);
    printing.Print(pages, U("Склад.pdf"));
    EXPECT_TRUE(uitest::AllModalStepsRan());
    const QStringList text = PdfPages(Path("вывод.pdf"));
    ASSERT_GE(text.size(), 3);
    // The last row on the last page shows that the table went out to its end.
    EXPECT_TRUE(text.constLast().contains(U("Строка 200")));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(PrintDialogs, PreviewShowsThePagesAndItsPrintButtonPrintsThem) {
    // Steps are queued in the order their windows open: first the print dialog, left through its
    // preview button, then the preview itself.
    uitest::PreviewToPdf(Path("из просмотра.pdf"));
    int shown = 0;
    uitest::PrintFromPreview(&shown);
    toolkit::TablePages pages = Rows(200);
    printing.Print(pages, U("Склад.pdf"));
    EXPECT_TRUE(uitest::AllModalStepsRan());
    const QStringList text = PdfPages(Path("из просмотра.pdf"));
    EXPECT_GE(shown, 3);
    // The file must hold as many pages as the preview showed.
    EXPECT_EQ(text.size(), shown);

    // The preview is built once; the next print's shows that document's pages.
    uitest::PreviewToPdf(Path("второй.pdf"));
    uitest::PrintFromPreview(&shown);
    toolkit::TablePages one = Rows(3);
    printing.Print(one, U("Склад.pdf"));
    // The variable still held at least 3 from the first print, so 1 proves that the preview
    // counted the new document.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(PdfPages(Path("второй.pdf")).size(), 1);
    EXPECT_TRUE(messages.texts.isEmpty());
}

// Closing the preview goes back to the print dialog, which can still print or be cancelled.
TEST_F(PrintDialogs, ClosingThePreviewGoesBackToTheDialog) {
    struct Case {
        const char* what;
        bool printAfter;
    };
    for (const Case& c : {Case{"then cancel", false}, Case{"then print", true}}) {
        // Each case has its own file, so the printed one cannot be taken for a leftover of the
        // cancelled one.
        const QString path = Path(c.printAfter ? "printed.pdf" : "cancelled.pdf");
        uitest::PreviewToPdf(path);
        uitest::ClosePreview();
        // Closing the preview brings the print dialog up a second time, so a third step must be
        // queued to answer it.
        if (c.printAfter) {
            uitest::PrintToPdf(path);
        } else {
            uitest::CancelPrintDialog();
        }
        toolkit::TablePages pages = Rows(20);
        printing.Print(pages, U("Склад.pdf"));
        EXPECT_TRUE(uitest::AllModalStepsRan()) << c.what;
        EXPECT_EQ(QFile::exists(path), c.printAfter) << c.what;
    }
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(PrintDialogs, TheProgressWindowsCancelLeavesNoFileAndSaysNothing) {
    // With no delay the progress window shows at once and can be answered while the 3000 rows are
    // still going out.
    toolkit::SetPrintProgressDelay(0);
    uitest::PrintToPdf(Path("прерванный.pdf"));
    // A title of 255 letters still leaves the window narrow enough for its button to show.
    int width = 0;
    uitest::WhenModal([&width](QWidget* progress) {
        // The width is read before the click, as the window may be gone after it.
        width = progress->sizeHint().width();
        uitest::ClickButton(progress, U("Отмена"));
    });
    toolkit::TablePages pages = Rows(3000, QString(255, QChar(0x0429)));
    printing.Print(pages, U("Склад.pdf"));
    EXPECT_TRUE(uitest::AllModalStepsRan());
    EXPECT_FALSE(QFile::exists(Path("прерванный.pdf")));
    // Zero would mean that the width was never measured, and the upper bound would then pass for
    // nothing.
    EXPECT_GT(width, 0);
    EXPECT_LT(width, 640);
    // The listing also catches a partial file under a name other than the one chosen.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages.texts.isEmpty());
}

} // namespace
