// "Упорядочить список А->Я" from the goods list's pop-up menu and from the main menu, with its name file.
#include "GoodsWindow.h"

#include "goods/SortPositions.h"
#include "listfile/DiskFiles.h"
#include "toolkit/SpinEdit.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class SortList : public GoodsWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The name file goes to the working directory.
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    void TearDown() override {
        QDir::setCurrent(previous);
        GoodsWindow::TearDown();
    }
    QByteArray NameFile() const { return ReadFile(dir.filePath(kSortFileName)); }

    QTemporaryDir dir;
    QString previous;
};

TEST_F(SortList, PopupItemSortsTheListAndWritesTheNames) {
    list.Position("банан", 4)
        .Sale(1, 1)
        .Position("Апельсин")
        .Receipt("П-1", 5)
        .Position("яблоко", 2)
        .Dispatch("О-1", 1)
        .Position("Вишня", 3);
    ShowList();
    const QStringList banana = ListRow(1);
    SelectRow(3);

    apptest::ChoosePopupItem(*form.SSpisok, "NSortirovat");

    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(ListNames(), (QStringList{U("Апельсин"), U("банан"), U("Вишня"), U("яблоко")}));
    EXPECT_EQ(NameFile(), QByteArray("\xC0\xEF\xE5\xEB\xFC\xF1\xE8\xED\r\n\xE1\xE0\xED\xE0\xED\r\n"
                                     "\xC2\xE8\xF8\xED\xFF\r\n\xFF\xE1\xEB\xEE\xEA\xEE\r\n"));
    // The position keeps every figure; its row number is all that changes.
    QStringList moved = banana;
    moved[0] = "2";
    EXPECT_EQ(ListRow(2), moved);
    // Row 3 stays current and the views show the position now third.
    EXPECT_EQ(form.SSpisok->Row(), 3);
    EXPECT_EQ(form.PNameProd->text().section(' ', 1, 1), U("Вишня"));
}

TEST_F(SortList, MainMenuItemSortsToo) {
    list.Position("Б").Position("А").Position("В");
    ShowList();
    apptest::ChooseMenuItem(app, "N16");
    EXPECT_EQ(ListNames(), (QStringList{U("А"), U("Б"), U("В")}));
    EXPECT_EQ(NameFile(), QByteArray("\xC0\r\n\xC1\r\n\xC2\r\n", 9));
}

TEST_F(SortList, EmptyListWritesAnEmptyFile) {
    WriteFile(dir.filePath(kSortFileName), "old");
    ShowList();
    apptest::ChoosePopupItem(*form.SSpisok, "NSortirovat");
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(kSortFileName)));
    EXPECT_EQ(NameFile(), QByteArray());
    EXPECT_EQ(ListRow(1), (QStringList{"1", "", "", "", "", "", ""}));
}

// The file is written first; when it cannot be, nothing moves and nothing is redrawn.
TEST_F(SortList, FileThatCannotBeWrittenMovesNothing) {
    list.Position("Б").Position("А");
    ShowList();
    ASSERT_TRUE(QDir(dir.path()).mkdir(kSortFileName));
    // Text typed into a cell would be gone after a refresh.
    form.SSpisok->SetCell(1, 2, U("набрано"));

    apptest::ChoosePopupItem(*form.SSpisok, "NSortirovat");

    EXPECT_EQ(messages.texts, QStringList{"Cannot create file Spisok.xls."});
    EXPECT_EQ(table[0].name, "\xC1");
    EXPECT_EQ(table[1].name, "\xC0");
    EXPECT_EQ(ListNames(), (QStringList{U("Б"), U("набрано")}));
}

// The edit window must not keep a position's values for whichever position sorted into its row.
TEST_F(SortList, EditWindowShowsThePositionSortedIntoTheCurrentRow) {
    list.Position("Соль", 2).Position("Мыло", 5);
    ShowList();
    apptest::PressKey(Qt::Key_C);
    ASSERT_TRUE(uitest::WaitFor([this] { return editor.isVisible(); }));
    ASSERT_EQ(editor.EName->text(), U("Соль"));
    ASSERT_TRUE(apptest::ActivateMainWindow(app));

    apptest::ChoosePopupItem(*form.SSpisok, "NSortirovat");

    EXPECT_EQ(form.SSpisok->Row(), 1);
    EXPECT_EQ(editor.EName->text(), U("Мыло"));
    EXPECT_EQ(editor.COst->Value(), 5);
    QTest::mouseClick(editor.BBOk, Qt::LeftButton);
    EXPECT_EQ(ListNames(), (QStringList{U("Мыло"), U("Соль")}));
    EXPECT_EQ(table[1].monthStart, 2);
}

} // namespace
