// "Экспорт в CSV..." and "Импорт из CSV..." as a user drives them: the file dialogs, the preview, its buttons and
// keys, and what the list holds afterwards.
#include "DiskFiles.h"
#include "FaultyDisk.h"
#include "support/ListBuilder.h"
#include "support/MainWindowDriver.h"
#include "support/ProgramTest.h"
#include "support/QtPrinters.h"
#include "support/TestCases.h"
#include "support/UiDriver.h"

#include "app/MainMenus.h"
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "ledger/GoodsTable.h"
#include "ledger/MainView.h"
#include "ledger/MessageTexts.h"
#include "listfile/CsvCommands.h"
#include "listfile/ListCsv.h"
#include "listfile/TFImportCsv.h"
#include "toolkit/FileDialog.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using ::PrintTo;

// UTF-8, like the other literals here, so it goes through U() before it is compared with a
// message.
const char* const kCannotCreate = "Файл не удается создать... :(";

// Answers the next save dialog: the file type at `filter` chosen from its list by keyboard, then the name typed.
void AnswerSaveDialog(const QString& path, int filter) {
    // The step is registered now and runs once the dialog is open, after this function has
    // returned. That is why path and filter are captured by value.
    uitest::WhenModal([path, filter](QWidget* dialog) {
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (types == nullptr || name == nullptr) {
            ADD_FAILURE() << "no file type list or name box in the save dialog";
            // Closes the dialog before giving up, so that the command waiting on it can return and
            // the test can end with a failure.
            dialog->close();
            return;
        }
        QApplication::setActiveWindow(dialog);
        types->setFocus();
        // Home goes to the first type whatever was chosen before, so the number of Down keys is
        // the index itself: none for filter 0, one for filter 1.
        QTest::keyClick(types, Qt::Key_Home);
        for (int i = 0; i < filter; ++i) {
            QTest::keyClick(types, Qt::Key_Down);
        }
        name->setFocus();
        name->clear();
        uitest::TypeText(name, path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

// Gives each test a main window and a folder of its own. A test writes its files with Write(),
// drives the commands from the menu, and then looks at the messages, the folder and the table.
class CsvCommandsTest : public apptest::ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The menu and the dialogs are worked with real key and mouse events, which need an active
        // window to go to.
        ASSERT_TRUE(ActivateMainWindow());
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QString Write(const char* name, const std::string& bytes) const {
        WriteFile(Path(name), QByteArray::fromStdString(bytes));
        return Path(name);
    }
    // Hidden and system files are listed too, so a temporary file left behind by a failed save
    // would be noticed.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    // Chooses "Импорт из CSV..." from the menu bar with `path` answered in the open dialog; `inPreview` runs with the
    // preview once it is open and must close it.
    void Import(const QString& path, std::function<void(TFImportCsv&)> inPreview = {}) {
        // The answers are registered in the order the dialogs appear, first the open dialog and
        // then the preview. Both come before the menu item is chosen, since the dialogs open as a
        // result of that choice.
        uitest::AnswerFileDialog(path);
        if (inPreview) {
            uitest::WhenModal([step = std::move(inPreview)](QWidget* dialog) {
                auto* preview = qobject_cast<TFImportCsv*>(dialog);
                ASSERT_NE(preview, nullptr) << "no preview but " << dialog->metaObject()->className();
                // Keys sent before the preview is the active window could miss it, so the step
                // waits for that first.
                ASSERT_TRUE(uitest::WaitFor([preview] { return QApplication::activeWindow() == preview; }));
                step(*preview);
            });
        }
        apptest::ChooseMenuItem(app, "NImportCsv");
        // Fails if a registered step was not used, for example when the expected preview did not
        // open.
        EXPECT_TRUE(uitest::WaitFor(uitest::AllModalStepsRan));
    }
    // The table holds its names in CP1251. This turns one into UTF-8 so that it can be compared
    // with a literal.
    std::string Name(int index) const { return toolkit::FromCp1251(table[index].name).toStdString(); }

    // The folder and all that is in it are removed when the fixture is destroyed.
    QTemporaryDir dir{QDir::tempPath() + "/mirval-csv-XXXXXX"};
};

TEST_F(CsvCommandsTest, ExportDialogOffersBothFormsSpreadsheetFirst) {
    EXPECT_EQ(form.csv->ExportCsvFile->Dialog().windowTitle(), U("Экспорт в CSV"));
    EXPECT_EQ(form.csv->ImportCsvFile->Dialog().windowTitle(), U("Импорт из CSV"));
    // The order of the types matters as well as their texts: AnswerSaveDialog() picks them by
    // index, 0 for the spreadsheet form and 1 for the plain one.
    EXPECT_EQ(form.csv->ExportCsvFile->Dialog().nameFilters(),
              (QStringList{U("CSV для Excel (*.csv)"), "CSV (*.csv)"}));
    EXPECT_EQ(form.csv->ImportCsvFile->Dialog().nameFilters(),
              (QStringList{U("Таблицы CSV (*.csv *.txt)"), U("Все файлы (*)")}));
}

struct ExportCase {
    const char* name;
    int filter;
    CsvForm form;
};

class ExportFrom : public CsvCommandsTest, public testing::WithParamInterface<ExportCase> {};

TEST_P(ExportFrom, TheChosenFileTypeWritesItsForm) {
    // The name contains a comma, which is itself a common CSV separator, and one position has no
    // figures at all.
    list.Position("Чай, 100г", 4).Sale(2, 1).Position("Хлеб");
    AnswerSaveDialog(Path("Товары"), GetParam().filter);
    apptest::ChooseMenuItem(app, "NExportCsv");
    ASSERT_TRUE(uitest::WaitFor(uitest::AllModalStepsRan));

    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    // A name typed without an extension gets ".csv".
    EXPECT_EQ(Files(), QStringList{U("Товары.csv")});
    // The expected bytes come from the program's own encoder. So this test settles which form the
    // chosen type leads to and that the bytes reach the file unchanged, not what the form looks
    // like.
    EXPECT_EQ(ReadFile(Path("Товары.csv")), EncodeListCsv(table, GetParam().form));
}

INSTANTIATE_TEST_SUITE_P(Filters, ExportFrom,
                         testing::Values(ExportCase{"Excel", 0, CsvForm::Excel},
                                         ExportCase{"Plain", 1, CsvForm::Plain}),
                         CaseName());

TEST_F(CsvCommandsTest, FailedExportSaysSoAndLeavesNoFile) {
    list.Position("Хлеб");
    // A regular file stands where the path needs a folder, so nothing can be created below it.
    Write("file", "not a folder");
    AnswerSaveDialog(Path("file") + "/list.csv", 0);
    form.menus->NExportCsv->trigger();
    // Checked without waiting: trigger() returns after the dialog has been answered and the export
    // has run.
    ASSERT_TRUE(uitest::AllModalStepsRan());

    EXPECT_EQ(messages.texts, QStringList{U(kCannotCreate)});
    EXPECT_EQ(Files(), QStringList{"file"});
    EXPECT_EQ(ReadFile(Path("file")), "not a folder");
}

// A disk that fails the write half-way, or confirms all but the folder's sync.
TEST_F(CsvCommandsTest, ExportOnAFailingDiskSaysWhatBecameOfTheFile) {
    // Each name has 25 characters, so 50 of them make at least 1250 bytes, more than the 1000 that
    // the disk will accept below. The write therefore fails part of the way through.
    for (int i = 0; i < 50; ++i) {
        list.Position("Товар с длинным названием", i);
    }
    FaultyDisk disk;
    // The commands reach the disk through this pointer, which lets a test put a failing one in
    // place of the system's.
    form.csv->disk = &disk;
    disk.writeLimit = 1000;
    AnswerSaveDialog(Path("full.csv"), 0);
    form.menus->NExportCsv->trigger();
    ASSERT_TRUE(uitest::AllModalStepsRan());
    EXPECT_EQ(messages.texts, QStringList{U(kCannotCreate)});
    // The part already written must be gone, under the chosen name and under any other.
    EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();

    // Lifts the limit, so the second export can write the whole file and fails at the folder sync
    // alone.
    disk.writeLimit = -1;
    disk.folderSyncFails = true;
    AnswerSaveDialog(Path("unsynced.csv"), 1);
    form.menus->NExportCsv->trigger();
    ASSERT_TRUE(uitest::AllModalStepsRan());
    // The first message belongs to the export before, so the list is compared from the second one
    // on. This time the user is told that the file was saved, but not confirmed as synced.
    EXPECT_EQ(messages.texts.mid(1), QStringList{U(texts::kSavedNotSynced)});
    EXPECT_EQ(Files(), QStringList{"unsynced.csv"});
    // A failed sync is no reason to remove the file: it stays, complete and in the plain form.
    EXPECT_EQ(ReadFile(Path("unsynced.csv")), EncodeListCsv(table, CsvForm::Plain));
    // The faulty disk lives on this test's stack, so the pointer goes back to the system's before
    // the disk is destroyed.
    form.csv->disk = &DiskCalls::System();
}

TEST_F(CsvCommandsTest, ExportCancelledWritesNothing) {
    uitest::CancelFileDialog();
    form.menus->NExportCsv->trigger();
    EXPECT_TRUE(uitest::AllModalStepsRan());
    // Cancelling is a choice and not an error, so no message is expected.
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(Files().isEmpty());
}

// A file with a row of each kind: a header by name, rows to add, rows refused, a blank row.
const std::string kMixed = "\xEF\xBB\xBFНаименование;Ост.на месяц;1;31\r\n"
                           "Хлеб;5;2;\r\n"
                           "Мука;1,5;;\r\n"
                           "\r\n"
                           "\"Сок \"\"Дачный\"\"; 1л\";;;7\r\n"
                           "Чай 🍵;1;;\r\n";

TEST_F(CsvCommandsTest, PreviewShowsEveryRowAndAddAppendsTheValidOnesAtTheEnd) {
    // A position with a receipt is already in the list, so the test can see that the import adds
    // after it and leaves its lines alone.
    list.Position("Соль", 3).Receipt("П-1", 2);
    Refresh();
    const QString path = Write("Товары.csv", kMixed);

    Import(path, [](TFImportCsv& preview) {
        EXPECT_EQ(preview.windowTitle(), U("Импорт из CSV"));
        EXPECT_EQ(preview.LFile->text(),
                  U("Файл «Товары.csv»: UTF-8 с меткой BOM, разделитель «;», столбцы по заголовку."));
        // The header row is shown in the grid but not counted: of the four other rows, two can be
        // added and two cannot.
        EXPECT_EQ(preview.LTotal->text(), U("Будет добавлено позиций: 2 из 4, не добавить строк: 2."));
        StringGrid& grid = *preview.SStroki;
        // One heading row and five rows of the file. The blank fourth line gets no row, yet it
        // still counts in the line numbers, which go 1, 2, 3, 5, 6 in the first column.
        ASSERT_EQ(grid.RowCount(), 6);
        // Takes the first five columns and the last day. Day 1 is column 4, so day d is column d +
        // 3 and day 31 is column 34.
        const auto cells = [&grid](int row) { return apptest::GridRow(grid, row).mid(0, 5) << grid.Cell(34, row); };
        EXPECT_EQ(cells(0),
                  (QStringList{U("Строка"), U("Что будет"), U("Наименование"), U("Ост.на месяц"), "1", "31"}));
        EXPECT_EQ(cells(1), (QStringList{"1", U("заголовок, не добавлять"), U("Наименование"), "", "", ""}));
        EXPECT_EQ(cells(2), (QStringList{"2", U("добавить"), U("Хлеб"), "5", "2", ""}));
        // The separator is a semicolon, so "1,5" is a single field and not two. It is not a whole
        // number, and the refused row shows its name without figures.
        EXPECT_EQ(cells(3),
                  (QStringList{"3", U("нет: «1,5» в столбце «Ост.на месяц» — не целое число"), U("Мука"), "", "", ""}));
        EXPECT_EQ(cells(4), (QStringList{"5", U("добавить"), U("Сок \"Дачный\"; 1л"), "", "", "7"}));
        // The name is readable in the file, but the list stores CP1251, which has no code for this
        // character. The row is refused instead of being stored with a substitute.
        EXPECT_EQ(cells(5), (QStringList{"6", U("нет: в наименовании символ, которого в список не записать"),
                                         U("Чай 🍵"), "", "", ""}));
        EXPECT_TRUE(preview.BDobavit->isEnabled());
        uitest::ClickButton(&preview, U("Добавить"));
    });

    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    ASSERT_EQ(table.itemCount(), 3);
    EXPECT_EQ(Name(0), "Соль");
    EXPECT_EQ(table[0].receiptCount, 1);
    EXPECT_EQ(Name(1), "Хлеб");
    EXPECT_EQ(table[1].monthStart, 5);
    EXPECT_EQ(table[1].sales[0], 2);
    EXPECT_EQ(Name(2), "Сок \"Дачный\"; 1л");
    // Day 31 of the file is the last element, index 30.
    EXPECT_EQ(table[2].sales[30], 7);
    // The goods list shows them at once.
    EXPECT_EQ(form.SSpisok->RowCount(), 4);
    EXPECT_EQ(form.SSpisok->Cell(1, 3), U("Сок \"Дачный\"; 1л"));
    // Column 2 is the stock and row 2 the first imported position: 5 at the start of the month
    // less 2 sold gives 3.
    EXPECT_EQ(form.SSpisok->Cell(2, 2), "3");
}

TEST_F(CsvCommandsTest, OneUndoTakesTheWholeImportBack) {
    list.Position("Соль", 3);
    Refresh();
    // There is no header here, so the first line must be taken as a position too: three rows, and
    // four positions with the one already there.
    const QString path = Write("Товары.csv", "Хлеб,1\nМука,2\nМёд,3\n");
    Import(path, [](TFImportCsv& preview) { uitest::ClickButton(&preview, U("Добавить")); });
    ASSERT_EQ(table.itemCount(), 4);
    // In the text of a menu item the shortcut follows a tab, so the part before it is the caption.
    // The number in it shows that the three rows form a single step.
    EXPECT_EQ(form.menus->NOtmenit->text().section('\t', 0, 0), U("Отменить: добавление позиций (3)"));

    apptest::ChooseMenuItem(app, "NOtmenit");

    EXPECT_EQ(table.itemCount(), 1);
    EXPECT_EQ(Name(0), "Соль");
    EXPECT_EQ(form.SSpisok->RowCount(), 2);
    EXPECT_TRUE(messages.texts.isEmpty());
}

// The ways to leave the preview without adding: its button, the Escape key and the close box of
// the window. All three must have the same result.
enum class Leave { Cancel, Escape, CloseBox };

struct LeaveCase {
    const char* name;
    Leave leave;
};

class PreviewLeftBy : public CsvCommandsTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(PreviewLeftBy, ChangesNothing) {
    list.Position("Соль", 3);
    // This file has two rows that could be added, so an unwanted import would change the count.
    const QString path = Write("Товары.csv", kMixed);
    Import(path, [](TFImportCsv& preview) {
        switch (GetParam().leave) {
        case Leave::Cancel:
            uitest::ClickButton(&preview, U("Отмена"));
            break;
        case Leave::Escape:
            // The key goes to the native window and not to a chosen widget, so Qt delivers it
            // along the same path as a key pressed by a user.
            QTest::keyClick(preview.windowHandle(), Qt::Key_Escape);
            break;
        case Leave::CloseBox:
            uitest::CloseByCloseBox(&preview);
            break;
        }
    });
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(table.itemCount(), 1);
    // The record after the last position must be empty as well; the count alone would not show
    // rows written beyond it.
    EXPECT_TRUE(table[1].IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, PreviewLeftBy,
                         testing::Values(LeaveCase{"Cancel", Leave::Cancel}, LeaveCase{"Escape", Leave::Escape},
                                         LeaveCase{"CloseBox", Leave::CloseBox}),
                         CaseName());

// Without a mouse: the grid has the focus and takes the arrows, Tab goes to "Добавить", Enter presses it.
TEST_F(CsvCommandsTest, PreviewIsWorkedByKeyboard) {
    const QString path = Write("Товары.csv", "Хлеб,1\nСоль,2\nМёд,3\n");
    Import(path, [](TFImportCsv& preview) {
        // The grid must take the focus by itself. The test sends no Tab and no click before the
        // first arrow key.
        ASSERT_TRUE(uitest::WaitFor([&preview] { return QApplication::focusWidget() == preview.SStroki; }));
        QTest::keyClick(preview.windowHandle(), Qt::Key_Down);
        // One step down from row 1, the first row under the headings.
        EXPECT_EQ(preview.SStroki->Row(), 2);
        // Enter in the grid adds nothing: only the focused button takes it.
        QTest::keyClick(preview.windowHandle(), Qt::Key_Return);
        EXPECT_TRUE(preview.isVisible());
        QTest::keyClick(preview.windowHandle(), Qt::Key_Tab);
        // A single Tab has to leave the grid altogether. If it moved from cell to cell, the button
        // would be out of reach of the keyboard.
        EXPECT_EQ(QApplication::focusWidget(), preview.BDobavit);
        QTest::keyClick(preview.windowHandle(), Qt::Key_Return);
    });
    ASSERT_EQ(table.itemCount(), 3);
    EXPECT_EQ(Name(2), "Мёд");
    // The last row came in with its figure, so the Enter on the button added the whole file.
    EXPECT_EQ(table[2].monthStart, 3);
}

TEST_F(CsvCommandsTest, NothingToAddLeavesOnlyCancel) {
    // With a semicolon as separator both 1.5 and 1,5 are fractions, and the figures must be whole
    // numbers, so neither row can be added.
    const QString path = Write("Товары.csv", "Хлеб;1.5\nСоль;1,5\n");
    Import(path, [](TFImportCsv& preview) {
        EXPECT_FALSE(preview.BDobavit->isEnabled());
        EXPECT_EQ(preview.LTotal->text(), U("Будет добавлено позиций: 0 из 2, не добавить строк: 2."));
        QTest::keyClick(preview.windowHandle(), Qt::Key_Tab);
        // A disabled button takes no focus, so the same Tab that led to the add button in the test
        // before now leads to the cancel button. Enter there closes the preview.
        EXPECT_EQ(QApplication::focusWidget(), preview.BOtmena);
        QTest::keyClick(preview.windowHandle(), Qt::Key_Return);
    });
    EXPECT_EQ(table.itemCount(), 0);
}

TEST_F(CsvCommandsTest, RowsBeyondTheListsRoomAreRefusedByName) {
    std::string rows;
    // One row more than the list can hold. Each row carries its own number as the opening stock,
    // so a row out of place would be noticed.
    for (int i = 1; i <= 1501; ++i) {
        rows += "Товар " + std::to_string(i) + "\t" + std::to_string(i) + "\r\n";
    }
    const QString path = Write("Товары.txt", rows);
    Import(path, [](TFImportCsv& preview) {
        // All 1501 rows are shown with the heading row, including the one that does not fit.
        EXPECT_EQ(preview.SStroki->RowCount(), 1502);
        EXPECT_EQ(preview.LTotal->text(), U("Будет добавлено позиций: 1500 из 1501, не добавить строк: 1."));
        EXPECT_EQ(apptest::GridRow(*preview.SStroki, 1500).mid(0, 4),
                  (QStringList{"1500", U("добавить"), U("Товар 1500"), "1500"}));
        // The row without room is refused by itself and shows no figures; the 1500 before it can
        // still be added.
        EXPECT_EQ(apptest::GridRow(*preview.SStroki, 1501).mid(0, 4),
                  (QStringList{"1501", U("нет: в списке больше нет места (1500 позиций)"), U("Товар 1501"), ""}));
        uitest::ClickButton(&preview, U("Добавить"));
    });
    ASSERT_EQ(table.itemCount(), kMaxItems);
    EXPECT_EQ(Name(kMaxItems - 1), "Товар 1500");
}

// One file and the single message it must lead to. The bytes "-" stand for no file at all: the
// test then names a path that it has not written.
struct RefusedFile {
    const char* name;
    std::string bytes;
    const char* message;
};

class ImportRefuses : public CsvCommandsTest, public testing::WithParamInterface<RefusedFile> {};

TEST_P(ImportRefuses, WithAMessageAndNoPreview) {
    list.Position("Соль", 3);
    const QString path = GetParam().bytes == "-" ? Path("missing.csv") : Write("Товары.csv", GetParam().bytes);
    // No step for the preview is given, because the import has to end with the message before a
    // preview opens.
    Import(path);
    EXPECT_EQ(messages.texts, QStringList{U(GetParam().message)});
    EXPECT_EQ(table.itemCount(), 1);
}

// An empty file and one with just a header and a blank line give the same message, as neither has
// a row for the list. The binary case states its length, 6, so that the zero bytes at the end stay
// in the string.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportRefuses,
    testing::Values(RefusedFile{"Missing", "-", "Файл не удается открыть... :("},
                    RefusedFile{"Empty", "", "В файле нет ни одной строки для списка... :("},
                    RefusedFile{"HeaderAlone", "Наименование,1,2\r\n\r\n",
                                "В файле нет ни одной строки для списка... :("},
                    RefusedFile{"Binary", std::string("PK\3\4\0\0", 6),
                                "Это не текст CSV: в файле есть нулевые байты (двоичный файл или UTF-16)... :("}),
    CaseName());

TEST_F(CsvCommandsTest, FullListIsRefusedBeforeAnyDialog) {
    // Raising the count is enough to make the list full; the records themselves stay empty.
    table.SetItemCount(kMaxItems);
    // No answer for a file dialog is registered here, since the refusal has to come before one
    // opens.
    form.menus->NImportCsv->trigger();
    EXPECT_EQ(messages.texts, QStringList{U("Список полон: 1500 позиций. :-((")});
}

} // namespace
