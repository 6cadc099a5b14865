// The confirmation dialog, the two ways out of the program and the about window.
#include "MainWindowDriver.h"
#include "app/MainMenus.h"
#include "app/MirvalApp.h"
#include "app/ShellCommands.h"
#include "app/TFExit.h"
#include "app/TFHelp.h"
#include "app/TForm1.h"
#include "app/TZEMBv2.h"
#include "support/ProgramTest.h"
#include "support/TestCases.h"
#include "support/UiDriver.h"
#include "toolkit/Controls.h"
#include "toolkit/Messages.h"
#include "toolkit/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Compared letter for letter with the dialog title on both exit paths, the space before the
// question mark included, so a change of wording in the program needs the same change here.
const char* const kQuestion = "Вы действительно хотите выйти из программы ЗЕМБ ?";
const char* const kFarewell = "Еще свидимся!!! :-))";

using uitest::Answer;
using uitest::AnswerWith;

// Fixture of the tests below. The assertion in SetUp matters: when the main window cannot be
// activated, gtest skips the test body, so no test sends keys to a window that does not have them.
class Shell : public apptest::ProgramTest {
protected:
    void SetUp() override { ASSERT_TRUE(ActivateMainWindow()); }
};

// One way to answer the dialog and the result it must give; name becomes part of the test's name.
struct ResultCase {
    const char* name;
    Answer answer;
    toolkit::ModalResult result;
};

class Confirmation : public Shell, public testing::WithParamInterface<ResultCase> {};

// Ask blocks until the dialog is closed, so the answering step is registered before the call and
// runs while the dialog is open. Title and focus are copied out there and checked after Ask has
// returned.
TEST_P(Confirmation, GivesTheResultOfHowItWasAnswered) {
    TFExit& dialog = *app.FExit;
    QString title;
    QWidget* focus = nullptr;
    uitest::WhenModal([&](QWidget* shown) {
        // The window system activates a window some time after it is shown, and keys sent earlier
        // could miss it, so the step waits before it looks at the focus and answers.
        ASSERT_TRUE(uitest::WaitFor([shown] { return QApplication::activeWindow() == shown; }));
        title = shown->windowTitle();
        focus = shown->focusWidget();
        AnswerWith(shown, GetParam().answer);
    });

    const toolkit::ModalResult result = dialog.Ask(U("Вопрос?"));

    // Tells a dialog that never opened apart from one that opened and gave a wrong result.
    EXPECT_TRUE(uitest::AllModalStepsRan());
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(title, U("Вопрос?"));
    // The focus starts on the confirming button, which is why the Enter case below expects Ok.
    EXPECT_EQ(focus, dialog.Button1);
    // The question stands in the title bar only.
    EXPECT_TRUE(dialog.findChildren<QLabel*>().isEmpty());
}

// The two refusals stay distinct: the declining button gives No and the close box gives Cancel,
// while the confirming button and Enter both give Ok.
INSTANTIATE_TEST_SUITE_P(All, Confirmation,
                         testing::Values(ResultCase{"Confirm", Answer::Confirm, toolkit::ModalResult::Ok},
                                         ResultCase{"Enter", Answer::Enter, toolkit::ModalResult::Ok},
                                         ResultCase{"Decline", Answer::Decline, toolkit::ModalResult::No},
                                         ResultCase{"CloseBox", Answer::CloseBox, toolkit::ModalResult::Cancel}),
                         CaseName());

// The same dialog object is opened twice. The first run leaves the focus on the second button, and
// the second run proves that opening it again puts the focus back.
TEST_F(Shell, ConfirmationHasItsLayoutAndEnterConfirmsEvenAfterTheFocusMovedLastTime) {
    TFExit& dialog = *app.FExit;
    // The buttons stand symmetrically: 88 pixels are free on the left, and 416 - (248 + 80) = 88
    // on the right.
    EXPECT_EQ(dialog.size(), QSize(416, 58));
    EXPECT_EQ(dialog.Button1->geometry(), QRect(88, 16, 80, 25));
    EXPECT_EQ(dialog.Button2->geometry(), QRect(248, 16, 80, 25));
    EXPECT_TRUE(dialog.Button1->font().bold());
    EXPECT_TRUE(dialog.Button2->font().bold());

    // First use: Tab from "Стопудово!" reaches "Не совсем", which declines.
    QWidget* afterTab = nullptr;
    uitest::WhenModal([&](QWidget* shown) {
        ASSERT_TRUE(uitest::WaitFor([shown] { return QApplication::activeWindow() == shown; }));
        QTest::keyClick(shown->windowHandle(), Qt::Key_Tab);
        // Read before Return is pressed, because that key closes the dialog.
        afterTab = shown->focusWidget();
        QTest::keyClick(shown->windowHandle(), Qt::Key_Return);
    });
    // Confirm reduces the result to yes or no, so declining by the second button comes back as
    // false.
    EXPECT_FALSE(dialog.Confirm(U("Первый?")));
    EXPECT_EQ(afterTab, dialog.Button2);

    // Next use: the focus is back on "Стопудово!", so Enter confirms.
    uitest::WhenModal([](QWidget* shown) { AnswerWith(shown, Answer::Enter); });
    EXPECT_TRUE(dialog.Confirm(U("Второй?")));
    EXPECT_TRUE(uitest::AllModalStepsRan());
}

// The question stands only in the title bar, so the title bar must be able to show it whole: the text in the
// title font and the window icon and three buttons beside it, which take 100 pixels or more (110 under openbox).
int NeededForTitle(const QString& title) {
    // The 100 is the lower bound for the icon and buttons, so the result is the least width a
    // window needs and not the exact one.
    return QFontMetrics(toolkit::TitleFont()).horizontalAdvance(title) + 100;
}

// Asks four questions in turn through one dialog and measures it each time while it is open, so
// growing, centring and shrinking back are all seen on a reused window.
TEST_F(Shell, ConfirmationGrowsToShowItsWholeQuestionAndStaysCentred) {
    TFExit& dialog = *app.FExit;
    const QRect screen = dialog.screen()->availableGeometry();
    // The longest questions of the program, then a short one: a reused dialog shrinks back.
    for (const char* question : {kQuestion, "Вы уверены, что хотите удалить запись из списка?",
                                 "Действительно удалить ВСЕ продажи за 12е число?", "Да?"}) {
        // Declared inside the loop, so a question whose step did not run leaves empty rectangles
        // and fails instead of passing on the values of the one before.
        QRect shown;
        QRect frame;
        QRect first;
        QRect second;
        uitest::WhenModal([&](QWidget* open) {
            shown = open->geometry();
            frame = open->frameGeometry();
            first = dialog.Button1->geometry();
            second = dialog.Button2->geometry();
            AnswerWith(open, Answer::Decline);
        });
        dialog.Ask(U(question));
        // The width never falls below the designed 416; a longer title raises the bound to what
        // NeededForTitle gives.
        EXPECT_GE(shown.width(), std::max(416, NeededForTitle(U(question)))) << question;
        EXPECT_EQ(shown.height(), 58) << question;
        // Centred, up to the frame: before its first showing a window cannot know what the frame adds.
        EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), (frame.width() - shown.width()) / 2 + 1)
            << question;
        // The buttons keep their distance and stay centred under the question.
        EXPECT_EQ(second.left() - first.left(), 160) << question;
        // QRect::right() is left + width - 1. At width 416 the sum is 88 + 327 = 415, which equals
        // 416 - 1. An odd width such as 417 cannot be split evenly, hence the tolerance of one
        // pixel.
        EXPECT_LE(std::abs(first.left() + second.right() - (shown.width() - 1)), 1) << question;
    }
    // The last question is the short one, so the dialog must be back at its designed width.
    EXPECT_EQ(dialog.width(), 416);
}

// Stays 0 if the box never opens, so the width check at the end also fails when there was nothing
// to measure.
TEST_F(Shell, FarewellBoxIsWideEnoughForItsTitle) {
    const uitest::MessageBoxesUnlogged shown;
    int width = 0;
    uitest::WhenModal([&](QWidget* box) {
        width = box->width();
        uitest::ClickButton(box, "OK");
    });
    toolkit::ShowMessage(kFarewell);
    EXPECT_GE(width, NeededForTitle(U("Мирвал")));
}

// The two ways to start leaving the program; Begin turns them into the menu command or a close of
// the main window.
enum class ExitPath { Menu, CloseMainWindow };

void Begin(MirvalApp& app, ExitPath path) {
    if (path == ExitPath::Menu) {
        app.Form1->menus->N48->trigger();
    } else {
        app.Form1->close();
    }
}

class ConfirmedExit : public Shell, public testing::WithParamInterface<ExitPath> {};

// Both paths must come to the same end: one question, one farewell, exit code 0 and no file left
// behind.
TEST_P(ConfirmedExit, AsksOnceSaysGoodbyeOnceAndEndsTheProgram) {
    // Removed first, so that its absence at the end says something about this run and not about an
    // earlier one.
    QFile::remove("NewFile.zmb");
    uitest::MessageLog messages;
    // Counts how often the dialog is shown. Leaving by the menu and closing the window could each
    // ask, and a count of 2 would show that the user was asked twice.
    apptest::EventCounter questions(app.FExit.get(), QEvent::Show);
    QStringList titles;
    uitest::WhenModal([&](QWidget* dialog) {
        titles << dialog->windowTitle();
        AnswerWith(dialog, Answer::Confirm);
    });

    // The exit is begun from within the loop and not before it, since a quit requested before a Qt
    // event loop runs has no effect.
    const int exitCode = apptest::RunMessageLoop([&] { Begin(app, GetParam()); }, 5000);

    EXPECT_EQ(exitCode, 0) << "the program did not end";
    EXPECT_EQ(questions.count, 1);
    EXPECT_EQ(titles, QStringList{U(kQuestion)});
    EXPECT_EQ(messages.texts, QStringList{U(kFarewell)});
    EXPECT_FALSE(QFile::exists("NewFile.zmb"));
    // Checked for this path alone; the menu path makes no claim about the window's visibility.
    if (GetParam() == ExitPath::CloseMainWindow) {
        EXPECT_FALSE(app.Form1->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(All, ConfirmedExit, testing::Values(ExitPath::Menu, ExitPath::CloseMainWindow),
                         [](const testing::TestParamInfo<ExitPath>& info) {
                             return std::string(info.param == ExitPath::Menu ? "Menu" : "CloseMainWindow");
                         });

// A path out of the program together with a refusal; the table below crosses both paths with both
// refusals.
struct RefusalCase {
    const char* name;
    ExitPath path;
    Answer answer;
};

class RefusedExit : public Shell, public testing::WithParamInterface<RefusalCase> {};

// After a refusal nothing of the exit may have happened: no farewell, no close of ZEMBv2, and a
// main window that still obeys the keyboard.
TEST_P(RefusedExit, LeavesTheMainWindowOpenAndUsable) {
    uitest::MessageLog messages;
    apptest::EventCounter splashCloses(app.ZEMBv2.get(), QEvent::Close);
    QString title;
    uitest::WhenModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        AnswerWith(dialog, GetParam().answer);
    });

    // No message loop is needed here: the modal dialog runs its own, and Begin returns once it has
    // been answered.
    Begin(app, GetParam().path);

    EXPECT_TRUE(uitest::AllModalStepsRan());
    EXPECT_EQ(title, U(kQuestion));
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(splashCloses.count, 0);
    ASSERT_TRUE(app.Form1->isVisible());
    ASSERT_TRUE(apptest::ActivateMainWindow(app));
    // The focus is put on another control first, so that finding it on SSpisok after the key
    // proves that the key command ran.
    ASSERT_TRUE(apptest::FocusOn(app.Form1->EPoisk));
    apptest::PressKey(Qt::Key_S);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(app.Form1->SSpisok));
}

INSTANTIATE_TEST_SUITE_P(
    All, RefusedExit,
    testing::Values(RefusalCase{"MenuDeclined", ExitPath::Menu, Answer::Decline},
                    RefusalCase{"MenuCloseBox", ExitPath::Menu, Answer::CloseBox},
                    RefusalCase{"CloseMainWindowDeclined", ExitPath::CloseMainWindow, Answer::Decline},
                    RefusalCase{"CloseMainWindowCloseBox", ExitPath::CloseMainWindow, Answer::CloseBox}),
    CaseName());

const char* const kAboutLines[] = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "1. Улучшен интерфейс,",
    "2. Добавлены примечания к накладным (отписанным и полученным),",
    "3. Возможность настройки интерфейса (не нужные окна можно убрать),",
    "4. Возможность управлять (часто используемые команды) клавиатурой,",
    "5. И в целом стало более приятно работать... ;-))",
    "* * *",
    nullptr,
    "* * *",
    nullptr,
    nullptr,
    nullptr,
    "* * *",
    nullptr,
    nullptr,
    "* * *",
    nullptr,
};

TEST_F(Shell, AboutWindowShowsItsTwentyLinesModally) {
    TFHelp& about = *app.FHelp;
    EXPECT_EQ(about.windowTitle(), "FHelp");
    EXPECT_EQ(about.size(), QSize(504, 279));
    // The text box leaves a margin of 8 pixels on every side: 8 + 488 + 8 = 504 and 8 + 263 + 8 =
    // 279.
    EXPECT_EQ(about.MHelp->geometry(), QRect(8, 8, 488, 263));

    const QStringList lines = about.MHelp->toPlainText().split('\n');
    // Must stop the test on a mismatch, because the loop and the checks after it index the lines
    // directly.
    ASSERT_EQ(lines.size(), 20);
    for (int i = 0; i < 20; ++i) {
        if (kAboutLines[i] != nullptr) {
            EXPECT_EQ(lines[i], U(kAboutLines[i])) << "line " << i + 1;
        } else {
            EXPECT_FALSE(lines[i].trimmed().isEmpty()) << "line " << i + 1;
        }
    }
    EXPECT_TRUE(lines[1].endsWith(U("Мирвал v2.0")));
    EXPECT_TRUE(lines[3].endsWith(U("Что нового:")));
    EXPECT_TRUE(lines[10].contains("2002"));

    bool modal = false;
    uitest::WhenModal([&](QWidget* shown) {
        modal = shown == &about && QApplication::activeModalWidget() == &about;
        shown->close();
    });
    // Returns only after the step has closed the window, so modal is already set when it is
    // checked.
    app.Form1->menus->NHelp->trigger();
    EXPECT_TRUE(uitest::AllModalStepsRan());
    EXPECT_TRUE(modal);
}

// Tries typing, deleting and the clipboard keys on the text box, then compares the whole text with
// the copy taken at the start.
TEST_F(Shell, AboutTextCannotBeChanged) {
    TFHelp& about = *app.FHelp;
    const QString text = about.MHelp->toPlainText();
    // Gives a paste something to insert; with an empty clipboard a paste that went through would
    // leave no trace.
    QApplication::clipboard()->setText(U("ВСТАВКА"));
    // The window is reused, so the second round shows that the text is still protected, and still
    // whole, when it is opened again.
    for (int round = 0; round < 2; ++round) {
        uitest::WhenModal([&](QWidget* shown) {
            ASSERT_TRUE(uitest::WaitFor([shown] { return QApplication::activeWindow() == shown; }));
            ASSERT_TRUE(apptest::FocusOn(about.MHelp));
            for (Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_C}) {
                QTest::keyClick(shown->windowHandle(), key);
            }
            for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return}) {
                QTest::keyClick(shown->windowHandle(), key);
            }
            apptest::PressKey(Qt::Key_A);
            apptest::PressKey(Qt::Key_V);
            apptest::PressKey(Qt::Key_X);
            shown->close();
        });
        app.Form1->shell->NHelpClick();
        EXPECT_TRUE(uitest::AllModalStepsRan());
        EXPECT_EQ(about.MHelp->toPlainText(), text) << "round " << round + 1;
    }
}

} // namespace
