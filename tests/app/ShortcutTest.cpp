// The main window's Ctrl+letter keys, driven from the keyboard with the focus in each kind of control.
#include "MainWindowDriver.h"
#include "app/MainMenus.h"
#include "app/MirvalApp.h"
#include "app/TFExit.h"
#include "app/TFHelp.h"
#include "app/TForm1.h"
#include "support/ProgramTest.h"
#include "support/TestCases.h"
#include "support/UiDriver.h"
#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <ostream>

#include <gtest/gtest.h>

namespace {

using ::PrintTo;

struct KeyCase {
    char letter;
    const char* handler;
};

const KeyCase kKeys[] = {
    {'A', "N37Click"},           {'C', "NRedaktirClick"},    {'D', "N43Click"},          {'E', "NRedNaklPostClick"},
    {'F', "N40Click"},           {'G', "NDelProdagiClick"},  {'H', "NOtchetClick"},      {'I', "NOtchetNaklOtpClick"},
    {'O', "NPrimNaklPostClick"}, {'P', "NPrimNaklOtpClick"}, {'Q', "NNewNaklPostClick"}, {'R', "NOtchetNaklPostClick"},
    {'S', "N42Click"},           {'T', "NNewNaklOtpClick"},  {'U', "NRedNaklOtpClick"},  {'V', "NDobPoiskClick"},
    {'W', "NDelNaklPostClick"},  {'X', "NDeleteClick"},      {'Y', "NDelNaklOtpClick"},  {'Z', "NNewClick"},
};

enum class Target { SearchBox, GoodsList, SalesGrid, ReceiptsGrid, DispatchesGrid, CellEditor };

const char* TargetName(Target target) {
    switch (target) {
    case Target::SearchBox:
        return "EPoisk";
    case Target::GoodsList:
        return "SSpisok";
    case Target::SalesGrid:
        return "SProdagi";
    case Target::ReceiptsGrid:
        return "SPostupleniy";
    case Target::DispatchesGrid:
        return "SOtpisannye";
    case Target::CellEditor:
        return "SSpisokEditor";
    }
    return "";
}

// Opens the in-place editor of the goods list's first name cell as a user does, by a double click.
QWidget* OpenCellEditor(StringGrid* grid) {
    uitest::DoubleClickCell(*grid, 1, 1);
    QWidget* editor = QApplication::focusWidget();
    return editor != nullptr && editor != grid && grid->isAncestorOf(editor) ? editor : nullptr;
}

class MainWindowKeys : public apptest::ProgramTest {
protected:
    void SetUp() override { ASSERT_TRUE(ActivateMainWindow()); }

    apptest::CommandLog log{app};
};

class EveryKeyInEveryControl : public MainWindowKeys,
                               public testing::WithParamInterface<std::tuple<KeyCase, Target>> {};

TEST_P(EveryKeyInEveryControl, RunsItsCommandExactlyOnce) {
    const auto [key, target] = GetParam();
    TForm1& form = *app.Form1;
    QWidget* focus = nullptr;
    switch (target) {
    case Target::SearchBox:
        focus = form.EPoisk;
        break;
    case Target::GoodsList:
        focus = form.SSpisok;
        break;
    case Target::SalesGrid:
        focus = form.SProdagi;
        break;
    case Target::ReceiptsGrid:
        focus = form.SPostupleniy;
        break;
    case Target::DispatchesGrid:
        focus = form.SOtpisannye;
        break;
    case Target::CellEditor:
        ASSERT_TRUE(apptest::FocusOn(form.SSpisok));
        focus = OpenCellEditor(form.SSpisok);
        ASSERT_NE(focus, nullptr) << "the goods list opened no in-place editor";
        break;
    }
    ASSERT_TRUE(apptest::FocusOn(focus));

    apptest::ModalCloser closer;
    apptest::PressKey(Qt::Key_A + (key.letter - 'A'));

    EXPECT_EQ(log.handlers, QStringList{QString::fromLatin1(key.handler)});
}

std::string KeyCaseName(const testing::TestParamInfo<std::tuple<KeyCase, Target>>& info) {
    return std::string("Ctrl") + std::get<0>(info.param).letter + "_in_" + TargetName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(All, EveryKeyInEveryControl,
                         testing::Combine(testing::ValuesIn(kKeys),
                                          testing::Values(Target::SearchBox, Target::GoodsList, Target::SalesGrid,
                                                          Target::ReceiptsGrid, Target::DispatchesGrid,
                                                          Target::CellEditor)),
                         KeyCaseName);

// In the search box the editing keys run commands instead of copying, pasting, cutting or undoing.
TEST_F(MainWindowKeys, EditingKeysInTheSearchBoxRunCommandsAndLeaveItsTextAlone) {
    TForm1& form = *app.Form1;
    // "Добавить в поиск" copies the current name into the box; with the same name there, it changes nothing.
    form.SSpisok->SetCell(1, 1, "soap");
    ASSERT_TRUE(apptest::FocusOn(form.EPoisk));
    // Typed, so that an undo would have something to take back.
    QTest::keyClicks(form.EPoisk, "soap");
    QApplication::clipboard()->setText(U("ВСТАВКА"));
    apptest::ModalCloser closer;

    for (int key : {Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z}) {
        // With the list empty, the edit and delete commands answer with a message; once it is closed the
        // offscreen platform leaves no window active.
        ASSERT_TRUE(apptest::ActivateMainWindow(app));
        ASSERT_TRUE(apptest::FocusOn(form.EPoisk));
        form.EPoisk->selectAll();
        apptest::PressKey(key);
        EXPECT_EQ(form.EPoisk->text(), "soap") << "after Ctrl+" << char('A' + key - Qt::Key_A);
    }

    EXPECT_EQ(log.handlers, (QStringList{"NRedaktirClick", "NDobPoiskClick", "NDeleteClick", "NNewClick"}));
    EXPECT_EQ(QApplication::clipboard()->text(), U("ВСТАВКА"));
}

TEST_F(MainWindowKeys, OtherKeysReachTheFocusedControl) {
    TForm1& form = *app.Form1;
    ASSERT_TRUE(apptest::FocusOn(form.EPoisk));
    QTest::keyClicks(form.EPoisk, "zx");
    apptest::PressKey(Qt::Key_B);
    apptest::PressKey(Qt::Key_N);
    // Ctrl+Shift+Z is redo; Ctrl with Shift and another letter is nobody's.
    apptest::PressKey(Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);

    EXPECT_TRUE(log.handlers.isEmpty()) << log.handlers.join(' ').toStdString();
    EXPECT_EQ(form.EPoisk->text(), "zx");
}

struct FocusCase {
    int key;
    const char* from;
    const char* to;
};

class FocusCommands : public MainWindowKeys, public testing::WithParamInterface<FocusCase> {};

TEST_P(FocusCommands, MoveTheFocusAndNothingElse) {
    TForm1& form = *app.Form1;
    auto* from = uitest::Find<QWidget>(&form, GetParam().from);
    auto* to = uitest::Find<QWidget>(&form, GetParam().to);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    form.EPoisk->setText(U("мыло"));
    const QString title = form.windowTitle();
    QFile::remove("NewFile.zmb");
    ASSERT_TRUE(apptest::FocusOn(from));

    apptest::PressKey(GetParam().key);

    EXPECT_TRUE(uitest::WaitFor([to] { return QApplication::focusWidget() == to; }, 1000));
    EXPECT_EQ(form.EPoisk->text(), U("мыло"));
    EXPECT_EQ(form.windowTitle(), title);
    // Ctrl+S is the goods list's focus key: nothing is ever saved by it.
    EXPECT_FALSE(QFile::exists("NewFile.zmb"));
}

INSTANTIATE_TEST_SUITE_P(
    All, FocusCommands,
    testing::Values(FocusCase{Qt::Key_A, "SSpisok", "EPoisk"}, FocusCase{Qt::Key_A, "SOtpisannye", "EPoisk"},
                    FocusCase{Qt::Key_S, "EPoisk", "SSpisok"}, FocusCase{Qt::Key_S, "SProdagi", "SSpisok"},
                    FocusCase{Qt::Key_D, "EPoisk", "SProdagi"}, FocusCase{Qt::Key_D, "SPostupleniy", "SProdagi"}));

// Every Ctrl+letter pressed inside another window of the program: none of them runs a command.
void PressEveryKey() {
    for (const KeyCase& key : kKeys) {
        apptest::PressKey(Qt::Key_A + (key.letter - 'A'));
    }
}

TEST_F(MainWindowKeys, AreInertWhileTheConfirmationIsActive) {
    bool stillOpen = false;
    uitest::WhenModal([&](QWidget* dialog) {
        ASSERT_TRUE(uitest::WaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
        PressEveryKey();
        stillOpen = dialog->isVisible();
        uitest::ClickButton(dialog, U("Не совсем"));
    });

    app.Form1->menus->N48->trigger();

    EXPECT_TRUE(uitest::AllModalStepsRan());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(log.handlers, QStringList{"ExitClick"});
}

TEST_F(MainWindowKeys, AreInertInTheAboutWindowWhereTheyKeepTheirOrdinaryMeaning) {
    QApplication::clipboard()->setText(QString());
    QString selected;
    uitest::WhenModal([&](QWidget* dialog) {
        ASSERT_TRUE(uitest::WaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
        auto* memo = uitest::Find<QPlainTextEdit>(dialog, "MHelp");
        ASSERT_TRUE(apptest::FocusOn(memo));
        PressEveryKey();
        // Ctrl+A selected the whole text and Ctrl+C copied it, as in any text field.
        selected = memo->textCursor().selectedText();
        dialog->close();
    });

    app.Form1->menus->NHelp->trigger();

    EXPECT_TRUE(uitest::AllModalStepsRan());
    EXPECT_EQ(log.handlers, QStringList{"NHelpClick"});
    EXPECT_EQ(selected.size(), app.FHelp->MHelp->toPlainText().size());
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(U("Привет")));
}

struct AfterDialogCase {
    const char* name;
    char key;
    const char* handler;
    // Closes the dialog the key opened as the user does; null when the key shows only a message.
    const char* button;
};

class KeyRightAfterADialog : public MainWindowKeys, public testing::WithParamInterface<AfterDialogCase> {};

// A fast typist presses the next key as soon as the dialog has gone, before any window manager
// has handed the activation back.
TEST_P(KeyRightAfterADialog, RunsItsCommand) {
    const AfterDialogCase& c = GetParam();
    app.Form1->EPoisk->setText(U("Сахар"));
    uitest::MessageLog messages;
    if (c.button != nullptr) {
        uitest::WhenModal([&](QWidget* dialog) { uitest::ClickButton(dialog, U(c.button)); });
    }
    apptest::PressKey(c.key);
    EXPECT_TRUE(uitest::AllModalStepsRan());
    QApplication::processEvents();
    apptest::PressKey('S');
    EXPECT_EQ(log.handlers, (QStringList{c.handler, "N42Click"}));
    EXPECT_EQ(QApplication::focusWidget(), app.Form1->SSpisok);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, KeyRightAfterADialog,
                         testing::Values(AfterDialogCase{"NewPositionAdded", 'Z', "NNewClick", "Все ОК!"},
                                         AfterDialogCase{"NewPositionRefused", 'Z', "NNewClick", "Ну уж НЕТ"},
                                         AfterDialogCase{"Message", 'X', "NDeleteClick", nullptr}),
                         CaseName());

} // namespace
