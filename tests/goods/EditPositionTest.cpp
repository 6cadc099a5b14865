// "Редактировать запись" and the edit-position window: filling, storing, hiding, and the refills that keep
// the window on the position that is current.
#include "GoodsWindow.h"

#include "app/TFExit.h"
#include "goods/TFNewPoz.h"
#include "listfile/ListFile.h"
#include "toolkit/SpinEdit.h"

#include "toolkit/GroupBox.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <ostream>

namespace {

using ::PrintTo;

// Expected in two places: when the command is given on an empty list, and when OK is pressed after
// the list was emptied under the open window.
const char* const kNoPosition = "Не выбрана позиция... :-((";

// Clicks into a box, selects what it holds and types over it.
void TypeOver(QWidget* box, const QString& text) {
    // Goes through mouse and key events, so whatever the box does with typed input takes part,
    // which setting the text directly could bypass. The old text is deleted before typing, so an
    // empty `text` leaves the box empty.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    uitest::TypeText(box, text);
}

// Tests open the window with OpenEditor, type with TypeOver and store with ClickOk. The window is
// not modal, so a test has to activate the main window itself before it uses that window's keys
// again.
class EditPosition : public GoodsWindow {
protected:
    // Ctrl+C in the main window; the edit window comes up active with the focus in its name box.
    void OpenEditor() {
        apptest::PressKey(Qt::Key_C);
        // Activation and focus arrive through the event loop after the key press, so both are
        // waited for. Typing or Tab sent earlier could reach another control.
        ASSERT_TRUE(uitest::WaitFor([this] { return editor.isActiveWindow(); }));
        ASSERT_TRUE(uitest::WaitFor([this] { return editor.EName->hasFocus(); }));
    }
    void ClickOk() { QTest::mouseClick(editor.BBOk, Qt::LeftButton); }
    // The only position, open in the edit window, is deleted from the main window, the window left open.
    void DeleteTheOnlyPositionWhileOpen() {
        // Leaves the table with no positions, the edit window still open and the delete's message
        // still in `messages`. A test that checks messages afterwards has to clear them first.
        list.Position("Хлеб", 1);
        ShowList();
        OpenEditor();
        ASSERT_TRUE(apptest::ActivateMainWindow(app));
        // Queued before the key press, which does not return until the modal confirmation is
        // closed.
        uitest::WhenModal([](QWidget* dialog) { uitest::ClickButton(dialog, U("Стопудово!")); });
        apptest::PressKey(Qt::Key_X);
        ASSERT_EQ(table.itemCount(), 0);
    }
};

TEST_F(EditPosition, WindowLayout) {
    EXPECT_EQ(editor.objectName(), "FRedPoz");
    EXPECT_EQ(editor.windowTitle(), U("Редактирование позиции из списка:"));
    EXPECT_EQ(editor.size(), QSize(453, 120));
    EXPECT_TRUE(editor.windowFlags() & Qt::WindowStaysOnTopHint);
    // A tool window would never be activated by showing it.
    EXPECT_NE(editor.windowType(), Qt::Tool);
    EXPECT_FALSE(editor.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(editor.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.GroupBox1->title(), U("Наименование"));
    // The two boxes are stacked without a gap: the first is 41 high and the second starts at 41
    // and ends at 89. The buttons start at 93 and end at 118, inside the window's height of 120.
    EXPECT_EQ(editor.GroupBox1->geometry(), QRect(0, 0, 453, 41));
    EXPECT_EQ(editor.GroupBox2->title(), U("Количество на начало месяца"));
    EXPECT_EQ(editor.GroupBox2->geometry(), QRect(0, 41, 453, 48));
    EXPECT_EQ(editor.EName->geometry(), QRect(8, 16, 435, 19));
    EXPECT_EQ(editor.COst->geometry(), QRect(8, 16, 89, 22));
    EXPECT_TRUE(editor.COst->font().bold());
    EXPECT_EQ(editor.BBOk->text(), U("Все ОК!"));
    EXPECT_EQ(editor.BBNo->text(), U("Ну уж НЕТ"));
    EXPECT_EQ(editor.BBOk->geometry(), QRect(72, 93, 120, 25));
    EXPECT_EQ(editor.BBNo->geometry(), QRect(270, 93, 120, 25));
    // With neither button default or auto-default, Enter pressed in a box reaches no button and
    // cannot store half-typed values.
    for (QPushButton* button : {editor.BBOk, editor.BBNo}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
        EXPECT_TRUE(button->font().bold());
    }
}

TEST_F(EditPosition, EmptyListHasNoPositionToEdit) {
    ShowList();
    apptest::PressKey(Qt::Key_C);
    EXPECT_EQ(messages.texts, QStringList{U(kNoPosition)});
    // The check for an empty list comes before the window is shown, so the user gets the message
    // alone.
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(EditPosition, OpensOnTheCurrentPositionWithoutBlockingTheMainWindow) {
    // The second quantity is negative to show that the box accepts and displays one, as an opening
    // quantity may be below zero.
    list.Position("Хлеб", 10).Position("Соль", -4);
    ShowList();
    SelectRow(2);
    OpenEditor();
    EXPECT_EQ(editor.EName->text(), U("Соль"));
    EXPECT_EQ(editor.COst->text(), "-4");
    // A modal window would block the main one, and the shortcut pressed below would not arrive.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The main window goes on working: its list and its shortcuts.
    ASSERT_TRUE(apptest::ActivateMainWindow(app));
    apptest::PressKey(Qt::Key_S);
    EXPECT_TRUE(uitest::WaitFor([this] { return form.SSpisok->hasFocus(); }));
    EXPECT_TRUE(editor.isVisible());
}

TEST_F(EditPosition, MenuItemsOpenItToo) {
    list.Position("Хлеб", 10);
    ShowList();
    // The first item belongs to the main menu and the second to the list's popup menu, so they are
    // chosen by different helpers.
    for (const char* item : {"N13", "NRedaktir"}) {
        // Hidden before each pass. Otherwise the window left open by the first item would satisfy
        // the check for the second.
        editor.hide();
        ASSERT_TRUE(apptest::ActivateMainWindow(app));
        if (QByteArray(item) == "N13") {
            apptest::ChooseMenuItem(app, item);
        } else {
            apptest::ChoosePopupItem(*form.SSpisok, item);
        }
        EXPECT_TRUE(uitest::WaitFor([this] { return editor.isVisible() && editor.EName->hasFocus(); })) << item;
        EXPECT_EQ(editor.EName->text(), U("Хлеб")) << item;
    }
}

TEST_F(EditPosition, TabGoesNameQuantityNoThenOk) {
    list.Position("Хлеб");
    ShowList();
    OpenEditor();
    // The name box has the focus when OpenEditor returns, so it comes last here: four Tabs go
    // round the whole window and back to the start.
    QWidget* expected[] = {editor.COst, editor.BBNo, editor.BBOk, editor.EName};
    for (QWidget* next : expected) {
        // Sent to the window and not to a widget, so that Qt passes each Tab to whichever control
        // has the focus at that moment.
        QTest::keyClick(editor.windowHandle(), Qt::Key_Tab);
        EXPECT_TRUE(uitest::WaitFor([next] { return next->hasFocus(); })) << next->objectName().toStdString();
    }
}

// `stored` is the opening quantity expected in the table and `row` the cells expected in the list.
// They are kept apart because a stored 0 is shown as an empty cell.
struct StoreCase {
    const char* name;
    const char* typedName;
    const char* typedQuantity;
    int32_t stored;
    QStringList row;
};

class StoreBoxes : public EditPosition, public testing::WithParamInterface<StoreCase> {};

TEST_P(StoreBoxes, OkWritesNameAndOpeningQuantityAndKeepsTheWindow) {
    // With 2 received and 1 sold, the remainder in the third cell is the opening quantity plus 1:
    // 15 gives 16 and -7 gives -6. The first position is there to show that its row is left alone.
    list.Position("Хлеб").Position("Мыло", 10).Receipt("П-1", 2).Sale(1, 1);
    ShowList();
    SelectRow(2);
    // Taken before the window is used, for comparison with the caption after the store.
    const QString caption = form.PNameProd->text();
    OpenEditor();
    TypeOver(editor.EName, U(GetParam().typedName));
    TypeOver(editor.COst, U(GetParam().typedQuantity));
    ClickOk();

    EXPECT_EQ(ListRow(2), GetParam().row);
    EXPECT_EQ(table[1].monthStart, GetParam().stored);
    // OK writes the name and the opening quantity. The receipt and the sale of the same position
    // have to survive it.
    EXPECT_EQ(table[1].receiptCount, 1);
    EXPECT_EQ(table[1].sales[0], 1);
    EXPECT_EQ(ListRow(1), (QStringList{"1", U("Хлеб"), "", "", "", "", ""}));
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.EName->text(), U(GetParam().typedName));
    // Only the list is redrawn: the sales panel's caption still names the position as it was.
    EXPECT_EQ(form.PNameProd->text(), caption);
}

// In the last case "12абв" is stored as 0 and not as 12: text that is not a number as a whole
// counts as zero. The opening cell is then blank and the remainder is 0 + 2 - 1 = 1. An empty name
// is accepted like any other.
INSTANTIATE_TEST_SUITE_P(
    Goods, StoreBoxes,
    testing::Values(StoreCase{"RaiseOpening", "Мыло", "15", 15, {"2", U("Мыло"), "16", "15", "1", "2", ""}},
                    StoreCase{"NewName", "Мыло детское", "10", 10, {"2", U("Мыло детское"), "11", "10", "1", "2", ""}},
                    StoreCase{"EmptyName", "", "10", 10, {"2", "", "11", "10", "1", "2", ""}},
                    StoreCase{"Negative", "Мыло", "-7", -7, {"2", U("Мыло"), "-6", "-7", "1", "2", ""}},
                    StoreCase{"NotANumber", "Мыло", "12абв", 0, {"2", U("Мыло"), "1", "", "1", "2", ""}}),
    CaseName());

TEST_F(EditPosition, SelectingAnotherRowRefillsAndOkWritesThere) {
    list.Position("Хлеб", 1).Position("Соль", 2).Position("Сыр", 3);
    ShowList();
    OpenEditor();
    // Typed but not stored. Selecting another row replaces it without asking, and the names
    // checked at the end show that it reached no position.
    TypeOver(editor.EName, U("не сохранится"));
    ASSERT_TRUE(apptest::ActivateMainWindow(app));
    SelectRow(3);
    EXPECT_EQ(editor.EName->text(), U("Сыр"));
    EXPECT_EQ(editor.COst->Value(), 3);
    // The refill leaves the focus and the activation where they were.
    EXPECT_TRUE(form.isActiveWindow());

    // The window was opened on row 1, but OK writes to the position current when it is pressed,
    // here row 3, which is index 2 in the table.
    TypeOver(editor.COst, "30");
    ClickOk();
    EXPECT_EQ(ListNames(), (QStringList{U("Хлеб"), U("Соль"), U("Сыр")}));
    EXPECT_EQ(table[2].monthStart, 30);
    EXPECT_EQ(table[0].monthStart, 1);
}

struct HideCase {
    const char* name;
    bool closeBox;
};

class HideEditor : public EditPosition, public testing::WithParamInterface<HideCase> {};

// Both ways out only hide the window. The boxes are changed first, so that a store on the way out
// would show in the table.
TEST_P(HideEditor, StoresNothingAndHandsTheKeyboardBack) {
    list.Position("Хлеб", 1);
    ShowList();
    OpenEditor();
    TypeOver(editor.EName, U("Батон"));
    TypeOver(editor.COst, "5");
    if (GetParam().closeBox) {
        uitest::CloseByCloseBox(&editor);
    } else {
        QTest::mouseClick(editor.BBNo, Qt::LeftButton);
    }
    EXPECT_FALSE(editor.isVisible());
    // Waited for, because the main window becomes active again only after the hide has been
    // processed.
    EXPECT_TRUE(uitest::WaitFor([this] { return form.isActiveWindow(); }));
    // The table holds names as single bytes of the code page, so "Хлеб" is compared as its four
    // bytes and not as a QString.
    EXPECT_EQ(table[0].name, "\xD5\xEB\xE5\xE1");
    EXPECT_EQ(table[0].monthStart, 1);
    // What was typed stays until the window is filled again.
    EXPECT_EQ(editor.EName->text(), U("Батон"));
    // Opening fills both boxes from the table again, which discards the "Батон" and the 5 left
    // from before.
    OpenEditor();
    EXPECT_EQ(editor.EName->text(), U("Хлеб"));
    EXPECT_EQ(editor.COst->Value(), 1);
}

INSTANTIATE_TEST_SUITE_P(Goods, HideEditor, testing::Values(HideCase{"NotAtAll", false}, HideCase{"CloseBox", true}),
                         CaseName());

TEST_F(EditPosition, CtrlCWhileShownRefillsAndActivatesIt) {
    list.Position("Хлеб", 1);
    ShowList();
    OpenEditor();
    TypeOver(editor.EName, U("Батон"));
    ASSERT_TRUE(apptest::ActivateMainWindow(app));
    // The window is visible already, so its being active and focused again shows that the command
    // brings it forward as well as filling it.
    OpenEditor();
    EXPECT_EQ(editor.EName->text(), U("Хлеб"));
}

TEST_F(EditPosition, EnterAndEscapeInABoxDoNothingEnterOnOkPressesIt) {
    list.Position("Хлеб", 1);
    ShowList();
    OpenEditor();
    TypeOver(editor.EName, U("Батон"));
    // The focus is still in the name box and the keys go to the window, as a user's would. The
    // window must neither close on Escape nor store on Enter.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(editor.windowHandle(), key);
        EXPECT_TRUE(editor.isVisible()) << key;
        EXPECT_EQ(table[0].name, "\xD5\xEB\xE5\xE1") << key;
    }
    // Only with the focus on the button itself does Enter press it, and the typed name is then
    // stored.
    editor.BBOk->setFocus();
    QTest::keyClick(editor.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(ListNames(), QStringList{U("Батон")});
}

// Every position was deleted while the window stayed open: nothing is written anywhere.
TEST_F(EditPosition, OkWithTheListEmptiedUnderItWritesNothing) {
    DeleteTheOnlyPositionWhileOpen();
    // The delete has just left its own message here, and the comparison below expects the list to
    // hold one text.
    messages.texts.clear();

    TypeOver(editor.EName, U("Батон"));
    ClickOk();
    EXPECT_EQ(messages.texts, QStringList{U(kNoPosition)});
    EXPECT_EQ(table.itemCount(), 0);
    // The first slot can be read even with a count of zero. A store that ignored the count would
    // leave "Батон" in it while itemCount() stayed 0.
    EXPECT_TRUE(table[0].IsEmpty());
    EXPECT_EQ(ListRow(1), (QStringList{"1", "", "", "", "", "", ""}));
}

// The name box takes only what a list file can hold, so every later save can still succeed.
TEST_F(EditPosition, NameBoxRefusesWhatTheListFileCannotHold) {
    list.Position("Хлеб");
    ShowList();
    OpenEditor();
    // 256 letters are typed and the box keeps 255: the last one is refused and the earlier ones
    // stay.
    TypeOver(editor.EName, QString(255, QChar(0x044F)) + QChar(0x044F));
    EXPECT_EQ(editor.EName->text(), QString(255, QChar(0x044F)));
    // The Greek letters and the smiley are dropped one by one as they are typed, while the
    // Cyrillic word and both spaces stay. The result is therefore " мыло " and not an empty box.
    TypeOver(editor.EName, U("αλφα мыло ☺"));
    EXPECT_EQ(editor.EName->text(), U(" мыло "));
    ClickOk();
    QTemporaryDir dir;
    // The name that got through the box is now in the table, and saving it succeeds.
    EXPECT_EQ(SaveListFile(dir.filePath("list.zmb"), table), ListError::None);
}

// A new position that became current in an emptied list shows in the window left open.
TEST_F(EditPosition, NewPositionInAnEmptiedListFillsTheWindow) {
    DeleteTheOnlyPositionWhileOpen();
    // Deleting the last position also refills the window, and with no position left the name box
    // becomes blank.
    EXPECT_EQ(editor.EName->text(), "");

    ASSERT_TRUE(apptest::ActivateMainWindow(app));
    // The new-position window is modal, so filling it and pressing its button are queued before
    // the key that opens it.
    uitest::WhenModal([this](QWidget* dialog) {
        app.FNewPoz->EName->setText(U("Соль"));
        uitest::ClickButton(dialog, U("Все ОК!"));
    });
    apptest::PressKey(Qt::Key_Z);
    ASSERT_EQ(table.itemCount(), 1);
    // The added position is the first, so it becomes current and the open window is filled from
    // it.
    EXPECT_EQ(editor.EName->text(), U("Соль"));
    // Adding behind a current position moves nothing and refills nothing.
    TypeOver(editor.EName, U("Соль крупная"));
    ASSERT_TRUE(apptest::ActivateMainWindow(app));
    uitest::WhenModal([this](QWidget* dialog) {
        app.FNewPoz->EName->setText(U("Сахар"));
        uitest::ClickButton(dialog, U("Все ОК!"));
    });
    apptest::PressKey(Qt::Key_Z);
    // "Сахар" was added second while "Соль" stayed current. A refill here would have thrown away
    // text the user had typed but not yet stored.
    EXPECT_EQ(editor.EName->text(), U("Соль крупная"));
}

TEST_F(EditPosition, OpeningAListFillsTheWindowFromItsFirstPosition) {
    QTemporaryDir dir;
    const QString path = dir.filePath("other.zmb");
    {
        // Builds and saves a second list in a table of its own, so the program's table is
        // untouched until the file is opened.
        GoodsTable other;
        ListBuilder(other).Position("Сыр", 7).Position("Масло", 8);
        ASSERT_EQ(SaveListFile(path, other), ListError::None);
    }
    list.Position("Хлеб", 1).Position("Соль", 2).Position("Сахар", 3);
    ShowList();
    // Row 3 is chosen because the list about to be opened has just two positions and therefore no
    // such row.
    SelectRow(3);
    OpenEditor();
    ASSERT_TRUE(apptest::ActivateMainWindow(app));
    // Queued before the menu item, whose file dialog waits for an answer.
    uitest::AnswerFileDialog(path);
    apptest::ChooseMenuItem(app, "N44");
    ASSERT_EQ(table.itemCount(), 2);
    // The selection moves from row 3 to 2, the last row of the opened list, and the window follows
    // the current row: it shows "Масло" and 8, the second position.
    EXPECT_EQ(form.SSpisok->Row(), 2);
    EXPECT_EQ(editor.EName->text(), U("Масло"));
    EXPECT_EQ(editor.COst->Value(), 8);
}

} // namespace
