// "Отменить" and "Повторить" as a user meets them: the items' texts and grey state, the keys from every control,
// and what the main window shows after an undo or a redo.
#include "ListBuilder.h"
#include "MainWindowDriver.h"
#include "UiDriver.h"
#include "support/ProgramTest.h"

#include "app/MainMenus.h"
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "goods/TFNewPoz.h"
#include "goods/TFRedPoz.h"
#include "ledger/MainView.h"
#include "listfile/FileCommands.h"
#include "listfile/ListFile.h"
#include "support/TestCases.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using apptest::GridRow;
using uitest::Answer;

class UndoWindow : public apptest::ProgramTest {
protected:
    void SetUp() override {
        list.Position("Хлеб", 10).Sale(7, 2).Position("Соль", 4).Receipt("П-1", 5).Position("Мыло");
        Refresh();
        ASSERT_TRUE(ActivateMainWindow());
    }
    QAction* Undo() const { return form.menus->NOtmenit; }
    QAction* Redo() const { return form.menus->NPovtorit; }
    // A sale stored through the sales entry panel, as the user stores one.
    void StoreSale(int row, int day, int value) {
        uitest::ClickCell(*form.SSpisok, 1, row);
        uitest::ClickCell(*form.SProdagi, day, 1);
        if (!form.RedProd->isVisible()) {
            apptest::PressKey(Qt::Key_F);
        }
        form.CKol->SetValue(value);
        uitest::ClickButton(form.RedProd, U("Ввести"));
    }
    void Choose(const char* item) {
        apptest::ChooseMenuItem(app, item);
        ASSERT_TRUE(uitest::WaitFor([&] { return !log.handlers.isEmpty(); }, 2000));
        ASSERT_TRUE(apptest::ActivateMainWindow(app));
    }

    apptest::CommandLog log{app};
};

TEST_F(UndoWindow, TheItemsNameWhatTheyWouldUndoAndRedoAndAreGreyedWithNothing) {
    EXPECT_EQ(Undo()->text(), U("Отменить\tAlt+Backspace"));
    EXPECT_EQ(Redo()->text(), U("Повторить\tCtrl+Shift+Z"));
    EXPECT_FALSE(Undo()->isEnabled());
    EXPECT_FALSE(Redo()->isEnabled());

    StoreSale(1, 7, 5);
    EXPECT_EQ(Undo()->text(), U("Отменить: продажа «Хлеб» за 7е число\tAlt+Backspace"));
    EXPECT_TRUE(Undo()->isEnabled());
    EXPECT_FALSE(Redo()->isEnabled());

    Choose("NOtmenit");
    EXPECT_EQ(table[0].sales[6], 2);
    EXPECT_EQ(Redo()->text(), U("Повторить: продажа «Хлеб» за 7е число\tCtrl+Shift+Z"));
    EXPECT_TRUE(Redo()->isEnabled());
    EXPECT_FALSE(Undo()->isEnabled());
    EXPECT_EQ(Undo()->text(), U("Отменить\tAlt+Backspace"));

    // The delete asks and says its word, as always; its undo asks nothing.
    uitest::WhenModal([](QWidget* dialog) { uitest::AnswerWith(dialog, Answer::Confirm); });
    uitest::ClickCell(*form.SSpisok, 1, 1);
    apptest::PressKey(Qt::Key_X);
    ASSERT_TRUE(uitest::WaitFor([] { return uitest::AllModalStepsRan(); }));
    ASSERT_TRUE(apptest::ActivateMainWindow(app));
    EXPECT_EQ(Undo()->text(), U("Отменить: удаление «Хлеб»\tAlt+Backspace"));
    // A new change leaves nothing to redo.
    EXPECT_FALSE(Redo()->isEnabled());
    EXPECT_EQ(messages.texts, QStringList{U("Ну ладно... :)))")});
}

struct KeyCase {
    const char* name;
    const char* focus;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* handler;
};

class UndoKeys : public UndoWindow, public testing::WithParamInterface<KeyCase> {};

// Each key works from the search box, the goods list and the sales grid, and leaves the control's own text alone.
TEST_P(UndoKeys, RunTheirCommandFromEveryControl) {
    const KeyCase& c = GetParam();
    StoreSale(2, 3, 8);
    const bool redo = QString::fromLatin1(c.handler) == "NPovtoritClick";
    if (redo) {
        Choose("NOtmenit");
    }
    log.handlers.clear();
    ASSERT_TRUE(apptest::FocusOn(uitest::Find<QWidget>(&form, c.focus)));
    form.EPoisk->setText("soap");
    form.EPoisk->setCursorPosition(4);

    apptest::PressKey(c.key, c.modifiers);

    EXPECT_EQ(log.handlers, QStringList{QString::fromLatin1(c.handler)});
    EXPECT_EQ(table[1].sales[2], redo ? 8 : 0);
    EXPECT_EQ(form.EPoisk->text(), "soap");
}

INSTANTIATE_TEST_SUITE_P(
    UndoWindow, UndoKeys,
    testing::Values(
        KeyCase{"UndoInSearch", "EPoisk", Qt::Key_Backspace, Qt::AltModifier, "NOtmenitClick"},
        KeyCase{"UndoInList", "SSpisok", Qt::Key_Backspace, Qt::AltModifier, "NOtmenitClick"},
        KeyCase{"UndoInSales", "SProdagi", Qt::Key_Backspace, Qt::AltModifier, "NOtmenitClick"},
        KeyCase{"RedoInSearch", "EPoisk", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "NPovtoritClick"},
        KeyCase{"RedoInList", "SSpisok", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "NPovtoritClick"},
        KeyCase{"RedoInSales", "SProdagi", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "NPovtoritClick"},
        KeyCase{"AltRedoInSearch", "EPoisk", Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier, "NPovtoritClick"},
        KeyCase{"AltRedoInList", "SSpisok", Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier, "NPovtoritClick"},
        KeyCase{"AltRedoInSales", "SProdagi", Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier,
                "NPovtoritClick"}),
    CaseName());

// Ctrl+Z is still the new position, from the search box too, and undoes nothing.
TEST_F(UndoWindow, CtrlZStillAddsAPosition) {
    StoreSale(1, 7, 5);
    ASSERT_TRUE(apptest::FocusOn(form.EPoisk));
    log.handlers.clear();
    QString title;
    uitest::WhenModal([&](QWidget* dialog) {
        title = dialog->objectName();
        uitest::CloseByCloseBox(dialog);
    });
    apptest::PressKey(Qt::Key_Z);
    ASSERT_TRUE(uitest::WaitFor([] { return uitest::AllModalStepsRan(); }));
    EXPECT_EQ(log.handlers, QStringList{"NNewClick"});
    EXPECT_EQ(title, "FNewPoz");
    EXPECT_EQ(table[0].sales[6], 5);
}

// After an undo the list shows what it was: the position the change touched is current, with its day and line,
// and the edit-position window, once it has been opened, shows it.
TEST_F(UndoWindow, AnUndoTakesTheUserToWhatItTouched) {
    ASSERT_NE(app.FRedPoz.get(), nullptr);
    uitest::WhenModal([](QWidget* dialog) { uitest::AnswerWith(dialog, Answer::Confirm); });
    uitest::ClickCell(*form.SSpisok, 1, 2);
    apptest::PressKey(Qt::Key_X);
    ASSERT_TRUE(uitest::WaitFor([] { return uitest::AllModalStepsRan(); }));
    ASSERT_TRUE(apptest::ActivateMainWindow(app));
    ASSERT_EQ(table.itemCount(), 2);
    uitest::ClickCell(*form.SSpisok, 1, 1);
    StoreSale(1, 9, 4);
    uitest::ClickCell(*form.SProdagi, 2, 1);
    uitest::ClickCell(*form.SSpisok, 1, 2);

    apptest::PressKey(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(form.SSpisok->Row(), 1);
    EXPECT_EQ(form.SProdagi->Col(), 9);
    EXPECT_EQ(GridRow(*form.SProdagi, 1)[9], "");

    apptest::PressKey(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(table.itemCount(), 3);
    EXPECT_EQ(form.SSpisok->Row(), 2);
    EXPECT_EQ(GridRow(*form.SSpisok, 2), QStringList({"2", U("Соль"), "9", "4", "", "5", ""}));
    EXPECT_EQ(GridRow(*form.SPostupleniy, 1), QStringList({"1", U("П-1"), "5"}));
    EXPECT_EQ(app.FRedPoz->EName->text(), U("Соль"));

    // Redo takes it away again, and the next position stands in its row.
    apptest::PressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(GridRow(*form.SSpisok, 2)[1], U("Мыло"));
    EXPECT_EQ(app.FRedPoz->EName->text(), U("Мыло"));
}

// Opening a list starts a new history; a save does not end it.
TEST_F(UndoWindow, AnOpenStartsANewHistoryAndASaveDoesNot) {
    QTemporaryDir folder;
    form.files->currentFileName = folder.filePath("shop.zmb");
    StoreSale(1, 7, 5);
    form.files->BSaveClick();
    EXPECT_TRUE(Undo()->isEnabled());
    StoreSale(1, 8, 6);
    form.files->OpenChosenFile(folder.filePath("shop.zmb"));
    EXPECT_FALSE(Undo()->isEnabled());
    EXPECT_FALSE(Redo()->isEnabled());
    EXPECT_EQ(Undo()->text(), U("Отменить\tAlt+Backspace"));
    EXPECT_EQ(table[0].sales[7], 0);
}

} // namespace

namespace {

// In the program's other windows the undo and redo keys keep their ordinary meaning: the dialog's box gets them.
TEST_F(UndoWindow, TheKeysAreLeftAloneInOtherWindows) {
    StoreSale(1, 7, 5);
    log.handlers.clear();
    QString typed;
    bool pressed = false;
    uitest::WhenModal([&](QWidget* dialog) {
        // The keys go to the dialog only once it is the active window; it is closed whatever happens.
        auto* newPosition = qobject_cast<TFNewPoz*>(dialog);
        if (newPosition != nullptr && uitest::WaitFor([&] { return QApplication::activeWindow() == dialog; }) &&
            apptest::FocusOn(newPosition->EName)) {
            QTest::keyClicks(newPosition->EName, "ab");
            apptest::PressKey(Qt::Key_Backspace, Qt::AltModifier);
            apptest::PressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            apptest::PressKey(Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
            pressed = true;
        }
        uitest::CloseByCloseBox(dialog);
    });
    apptest::PressKey(Qt::Key_Z);
    ASSERT_TRUE(uitest::WaitFor([] { return uitest::AllModalStepsRan(); }));
    EXPECT_TRUE(pressed);
    EXPECT_EQ(log.handlers, QStringList{"NNewClick"});
    EXPECT_EQ(table[0].sales[6], 5);
}

} // namespace
