/*
 * Checks the toolkit's message box, form and file dialog by opening them for real, and checks the
 * test driver itself along the way. Each showing blocks until the window closes, so a test first
 * queues a step with WhenModal or makes a MessageLog, then opens the window, and reads what the
 * step stored once the call has returned. The steps capture locals by reference, which holds
 * because they run inside that blocking call. The parameterised tests put the same demands on
 * several ways of closing a form or of showing a modal window.
 */
#include "toolkit/FileDialog.h"

#include "toolkit/Form.h"
#include "toolkit/Messages.h"
#include <QFileDialog>

#include "support/QtPrinters.h"
#include "support/TestCases.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using ::PrintTo;

// The box exists only while ShowMessage runs, so the step copies out what it needs and the checks
// follow after the call.
TEST(ShowMessageTest, BoxIsCaptionedWithTheTitleAndHasOneOkButton) {
    QString caption;
    QString text;
    QStringList buttons;
    uitest::WhenModal([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        for (QAbstractButton* button : box->buttons()) {
            // The button text may carry a mnemonic ampersand, which is not part of what the user
            // reads.
            buttons << button->text().remove('&');
        }
        uitest::ClickButton(box, "OK");
    });
    toolkit::ShowMessage(U("Нечего удалять... :-(("));
    EXPECT_TRUE(uitest::AllModalStepsRan());
    EXPECT_EQ(caption, U("Мирвал"));
    EXPECT_EQ(text, U("Нечего удалять... :-(("));
    EXPECT_EQ(buttons, QStringList{"OK"});
    // No modal window may remain once the call has returned, or the windows behind it would stay
    // blocked.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The text looks like markup: shown as rich text it would be a bold x, and the tags would be lost
// to the user.
TEST(ShowMessageTest, TextIsShownAsItStands) {
    QString shown;
    uitest::WhenModal([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        shown = box->text();
        uitest::ClickButton(box, "OK");
    });
    toolkit::ShowMessage("<b>x</b>");
    EXPECT_EQ(shown, "<b>x</b>");
}

// No step is queued here: the log's observer notes each text and clicks OK. If that click did not
// come, the first ShowMessage would never return and the second text would not be reached.
TEST(MessageLogTest, RecordsEveryTextInOrderAndClosesEachBox) {
    uitest::MessageLog log;
    toolkit::ShowMessage(U("Первое"));
    toolkit::ShowMessage(U("Второе"));
    EXPECT_EQ(log.texts, (QStringList{U("Первое"), U("Второе")}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A form with an edit box and two buttons, like the program's small dialogs.
class SampleForm : public toolkit::Form {
public:
    // The widgets have the form as parent and go with it. Both buttons close through CloseWith, so
    // the result of ShowModal tells which one was clicked.
    SampleForm() {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
        auto* ok = new QPushButton("OK", this);
        auto* no = new QPushButton(U("Нет"), this);
        layout->addWidget(ok);
        layout->addWidget(no);
        connect(ok, &QPushButton::clicked, this, [this] { CloseWith(toolkit::ModalResult::Ok); });
        connect(no, &QPushButton::clicked, this, [this] { CloseWith(toolkit::ModalResult::No); });
    }

    // Public, so that steps can send keys to the box as if the user were typing in it.
    QLineEdit* edit = nullptr;
};

// One way to close the form and the result it must give; escapeCancels is set before the form
// shows.
struct FormCase {
    const char* name;
    bool escapeCancels;
    std::function<void(SampleForm&)> answer;
    toolkit::ModalResult result;
};

class FormResultTest : public testing::TestWithParam<FormCase> {};

// The same form is shown two times, so a result or a visible state left from the first round would
// show up in the second. The second step gets the form although it was answered before, because
// its hiding cleared the driver's memory of it.
TEST_P(FormResultTest, ShowModalGivesHowTheFormWasClosed) {
    SampleForm form;
    form.SetEscapeCancels(GetParam().escapeCancels);
    // Twice: a reused form starts every showing afresh.
    for (int round = 0; round < 2; ++round) {
        // The step ignores the widget it is given and works on the form directly, which is the
        // only modal window here.
        uitest::WhenModal([&](QWidget*) { GetParam().answer(form); });
        EXPECT_EQ(toolkit::ShowModal(form), GetParam().result) << "round " << round;
        // The result stays readable on the form after ShowModal has returned it.
        EXPECT_EQ(form.modalResult(), GetParam().result);
        EXPECT_FALSE(form.isVisible());
    }
}

// The first three cases leave Escape switched off, to show that the buttons and the close box do
// not depend on it. The close box and an allowed Escape both end as Cancel.
INSTANTIATE_TEST_SUITE_P(
    Answers, FormResultTest,
    testing::Values(
        FormCase{"OkButton", false, [](SampleForm& f) { uitest::ClickButton(&f, "OK"); }, toolkit::ModalResult::Ok},
        FormCase{"NoButton", false, [](SampleForm& f) { uitest::ClickButton(&f, U("Нет")); }, toolkit::ModalResult::No},
        FormCase{"CloseBox", false, [](SampleForm& f) { uitest::CloseByCloseBox(&f); }, toolkit::ModalResult::Cancel},
        FormCase{"EscapeWhenAllowed", true, [](SampleForm& f) { QTest::keyClick(f.edit, Qt::Key_Escape); },
                 toolkit::ModalResult::Cancel}),
    CaseName());

// SetEscapeCancels is not called, so this tests the form's default.
TEST(FormTest, EscapeDoesNotCloseUnlessAllowed) {
    SampleForm form;
    bool stillOpen = false;
    uitest::WhenModal([&](QWidget*) {
        form.edit->setFocus();
        // Escape goes first to the edit box, where a user's key would land, and then to the form
        // itself, so neither route may close it.
        QTest::keyClick(form.edit, Qt::Key_Escape);
        QTest::keyClick(&form, Qt::Key_Escape);
        // A close that was only queued would take effect here, before the visibility is read.
        QApplication::processEvents();
        stillOpen = form.isVisible();
        // OK still has to close the form, otherwise ShowModal would not return; the Ok result also
        // shows that Escape had left no Cancel behind.
        uitest::ClickButton(&form, "OK");
    });
    EXPECT_EQ(toolkit::ShowModal(form), toolkit::ModalResult::Ok);
    EXPECT_TRUE(stillOpen);
}

// Gives each test a fresh folder with a Cyrillic name, so paths outside Latin-1 are part of every
// case. The temporary directory is removed with the fixture.
class FileDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(U("Списки"));
        // An ASSERT that fails in SetUp keeps the test body from running without its folder.
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    // Only builds the path; a test that needs the file creates it first.
    QString Path(const char* name) const { return folder + "/" + U(name); }

    QTemporaryDir dir;
    QString folder;
};

// The typed name has no extension and must come back without one: "список" does not become
// "список.zmb", even though the filter is *.zmb.
TEST_F(FileDialogTest, SaveGivesTheTypedPathAsItStands) {
    toolkit::FileDialog dialog(nullptr, toolkit::FileDialog::Kind::Save, U("Файлы Мирвал"), "*.zmb");
    uitest::AnswerFileDialog(Path("список"));
    EXPECT_EQ(dialog.Execute(), Path("список"));
    EXPECT_TRUE(uitest::AllModalStepsRan());
}

// The file is created first, so that saving over it is the case tested. A question about
// overwriting would be a second modal window for which no step is queued.
TEST_F(FileDialogTest, SaveOverAnExistingFileAsksNothing) {
    QFile existing(Path("old.zmb"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    toolkit::FileDialog dialog(nullptr, toolkit::FileDialog::Kind::Save, U("Файлы Мирвал"), "*.zmb");
    uitest::AnswerFileDialog(Path("old.zmb"));
    EXPECT_EQ(dialog.Execute(), Path("old.zmb"));
}

// One dialog object is run two times, so it also shows that the dialog can be used again after an
// accepted path. A missing file is given back like an existing one; the path itself is what
// counts.
TEST_F(FileDialogTest, OpenAcceptsExistingAndMissingFiles) {
    QFile existing(Path("list.zmb"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    toolkit::FileDialog dialog(nullptr, toolkit::FileDialog::Kind::Open, U("Файлы Мирвал"), "*.zmb");
    uitest::AnswerFileDialog(Path("list.zmb"));
    EXPECT_EQ(dialog.Execute(), Path("list.zmb"));
    // Queued only after the first run has ended, since each step answers a single showing.
    uitest::AnswerFileDialog(Path("missing.zmb"));
    EXPECT_EQ(dialog.Execute(), Path("missing.zmb"));
}

TEST_F(FileDialogTest, CancelGivesNothing) {
    toolkit::FileDialog dialog(nullptr, toolkit::FileDialog::Kind::Open, U("Файлы Мирвал"), "*.zmb");
    uitest::CancelFileDialog();
    // Cancelling gives nullopt rather than an empty path, so callers can tell it from a choice.
    EXPECT_EQ(dialog.Execute(), std::nullopt);
}

TEST_F(FileDialogTest, OffersTheOneFileType) {
    toolkit::FileDialog dialog(nullptr, toolkit::FileDialog::Kind::Open, U("Файлы Мирвал"), "*.zmb");
    // The filter line is put together from the description and the mask, with the mask in
    // brackets.
    EXPECT_EQ(dialog.Dialog().nameFilters(), QStringList{U("Файлы Мирвал (*.zmb)")});
}

// A list in the folder shows its name, size, type and date whole, the type being the program's own name for it.
TEST_F(FileDialogTest, ShowsEveryColumnOfAListWhole) {
    QFile list(Path("Основной склад магазина на углу.zmb"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The size is large enough to give the size column a text of several digits to fit; the long
    // file name does the same for the name column.
    ASSERT_EQ(list.write(QByteArray(761'000, 'x')), 761'000);
    list.close();
    toolkit::FileDialog dialog(nullptr, toolkit::FileDialog::Kind::Open, U("Файлы Мирвал"), "*.zmb",
                               U("Список товаров"));
    // Set before the dialog runs, so that the list shows the folder with the file in it.
    dialog.Dialog().setDirectory(folder);
    QStringList shown;
    std::vector<std::pair<int, int>> widths;
    uitest::WhenModal([&](QWidget* window) {
        auto* view = window->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        QModelIndex row;
        // The file list fills in the background, so the row may be missing at first and its type,
        // column 2, may come later than its name. Only a row that has both is taken; if the wait
        // runs out, row stays invalid.
        uitest::WaitFor([&] {
            QAbstractItemModel* model = view->model();
            for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
                const QModelIndex index = model->index(r, 0, view->rootIndex());
                if (index.data().toString().endsWith(".zmb") &&
                    !model->index(r, 2, view->rootIndex()).data().toString().isEmpty()) {
                    row = index;
                    return true;
                }
            }
            return false;
        });
        ASSERT_TRUE(row.isValid());
        const QFontMetrics metrics(view->font());
        // The columns are name, size, type and date, in that order.
        for (int column = 0; column < 4; ++column) {
            const QString text = row.siblingAtColumn(column).data().toString();
            shown << text;
            // Column 0 also holds the file's icon.
            const int needed = metrics.horizontalAdvance(text) + (column == 0 ? view->iconSize().width() : 0);
            // Only collected here and compared after the dialog has closed, so that the failure
            // message can list all the texts.
            widths.emplace_back(view->header()->sectionSize(column), needed);
        }
        // The places beside the files, "Компьютер" and the home folder, are whole too.
        auto* sidebar = window->findChild<QListView*>(QStringLiteral("sidebar"));
        ASSERT_NE(sidebar, nullptr);
        for (int r = 0; r < sidebar->model()->rowCount(); ++r) {
            const QString place = sidebar->model()->index(r, 0).data().toString();
            shown << place;
            // The sidebar is a single column, so each place has the width of the whole viewport
            // for its icon and text.
            widths.emplace_back(sidebar->viewport()->width(),
                                metrics.horizontalAdvance(place) + sidebar->iconSize().width());
        }
        uitest::ClickButton(window, U("Отмена"));
    });
    EXPECT_EQ(dialog.Execute(), std::nullopt);
    // A step that stopped early leaves the list short; this keeps shown[2] below from reading past
    // its end.
    ASSERT_GE(shown.size(), 4);
    EXPECT_EQ(shown[2], U("Список товаров"));
    for (const auto& [width, needed] : widths) {
        // The width must be greater, not equal: a text that needs 100 pixels fails in a column of
        // 100 and passes in one of 101.
        EXPECT_GT(width, needed) << shown.join(" | ").toStdString();
    }
}

// The edit-position and note windows stay on top; a modal window under one of them would hold the keyboard
// unseen, so every seam that shows one gives it the stay-on-top hint before it shows.
struct ModalSeamCase {
    const char* name;
    // Makes and shows the window itself, and returns only when the step has closed it.
    std::function<void()> show;
};

class ModalAboveStayOnTop : public testing::TestWithParam<ModalSeamCase> {};

// The flags are read while the window is open, as the window may be destroyed by the time show
// returns.
TEST_P(ModalAboveStayOnTop, ShowsWithTheStayOnTopHint) {
    bool onTop = false;
    bool visible = false;
    uitest::WhenModal([&](QWidget* dialog) {
        onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        visible = dialog->isVisible();
        // Each kind of window is closed in its own way; a form falls to the last branch. Without a
        // close the call to show would not return.
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            uitest::ClickButton(box, "OK");
        } else if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            files->reject();
        } else {
            uitest::CloseByCloseBox(dialog);
        }
    });
    GetParam().show();
    EXPECT_TRUE(uitest::AllModalStepsRan());
    // Both flags start as false, so a step that never ran fails these checks too.
    EXPECT_TRUE(visible);
    EXPECT_TRUE(onTop);
}

// The form and the file dialog are locals of their lambdas, so each is made when its case runs and
// is gone when show returns.
INSTANTIATE_TEST_SUITE_P(Seams, ModalAboveStayOnTop,
                         testing::Values(ModalSeamCase{"Message", [] { toolkit::ShowMessage(U("Ну ладно... :)))")); }},
                                         ModalSeamCase{"Form",
                                                       [] {
                                                           SampleForm form;
                                                           toolkit::ShowModal(form);
                                                       }},
                                         ModalSeamCase{"FileDialog",
                                                       [] {
                                                           toolkit::FileDialog files(nullptr,
                                                                                     toolkit::FileDialog::Kind::Open,
                                                                                     U("Файлы Мирвал"), "*.zmb");
                                                           files.Execute();
                                                       }}),
                         CaseName());

// The program reuses each dialog; answering the same one twice in a row must work.
TEST(UiDriverTest, SameDialogAnsweredTwiceInARow) {
    SampleForm form;
    // Both steps are queued at once. After the first click the second must wait until the form has
    // hidden and shown again, and not go to the showing that is just closing.
    uitest::WhenModal([&](QWidget*) { uitest::ClickButton(&form, "OK"); });
    uitest::WhenModal([&](QWidget*) { uitest::ClickButton(&form, U("Нет")); });
    // A form still open after the steps should have run fails the test instead of hanging it.
    QTimer::singleShot(5000, &form, [&] {
        if (form.isVisible()) {
            form.CloseWith(toolkit::ModalResult::Abort);
        }
    });
    // Different results tell the two answers apart: Ok from the first step, then No from the
    // second.
    EXPECT_EQ(toolkit::ShowModal(form), toolkit::ModalResult::Ok);
    EXPECT_EQ(toolkit::ShowModal(form), toolkit::ModalResult::No);
    EXPECT_TRUE(uitest::AllModalStepsRan());
}

// A step and a log are active together. The message box opens while the step is already waiting,
// and must go to the log and leave the step for the form.
TEST(UiDriverTest, MessageLogLeavesDialogsToTheirSteps) {
    uitest::MessageLog log;
    SampleForm form;
    uitest::WhenModal([&](QWidget* dialog) {
        // Fails if the step is handed the message box instead of the form.
        EXPECT_EQ(dialog, &form);
        uitest::ClickButton(dialog, "OK");
    });
    // With the form as context, the timer is dropped if the form goes first, so the lambda does
    // not touch a destroyed form.
    QTimer::singleShot(5000, &form, [&] {
        if (form.isVisible()) {
            form.CloseWith(toolkit::ModalResult::Abort);
        }
    });
    toolkit::ShowMessage(U("Сначала сообщение"));
    EXPECT_EQ(toolkit::ShowModal(form), toolkit::ModalResult::Ok);
    EXPECT_EQ(log.texts, QStringList{U("Сначала сообщение")});
}

// Unlike ModalSeamCase, each case also brings its own way of closing the window, through a step or
// a log.
struct ActivationCase {
    const char* name;
    // Shows one modal window through its seam and closes it as the user would.
    std::function<void()> showAndClose;
};

class ActivationReturnTest : public testing::TestWithParam<ActivationCase> {};

// A fast typist presses the next shortcut as soon as a dialog has gone: the window that was active
// before it must have the activation back by then, whichever seam showed the dialog.
TEST_P(ActivationReturnTest, WindowActiveBeforeTheDialogIsActiveAgainOnceItCloses) {
    QWidget main;
    main.setObjectName("Main");
    main.show();
    main.activateWindow();
    // The window must really be active before the dialog opens, otherwise the check after it would
    // prove nothing.
    ASSERT_TRUE(uitest::WaitFor([&] { return QApplication::activeWindow() == &main; }));
    GetParam().showAndClose();
    // Nothing but the events already on their way: no time for a window manager to step in.
    QApplication::processEvents();
    // A second pass handles events that the first one caused. WaitFor is not used here, since its
    // patience would hide an activation that comes back late.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &main);
    EXPECT_TRUE(uitest::AllModalStepsRan());
}

INSTANTIATE_TEST_SUITE_P(Seams, ActivationReturnTest,
                         testing::Values(ActivationCase{"Form",
                                                        [] {
                                                            SampleForm form;
                                                            uitest::WhenModal(
                                                                [&](QWidget*) { uitest::ClickButton(&form, "OK"); });
                                                            toolkit::ShowModal(form);
                                                        }},
                                         ActivationCase{"Message",
                                                        [] {
                                                            // The log closes the box by its OK button, so this
                                                            // case queues no step and AllModalStepsRan holds
                                                            // from the start.
                                                            uitest::MessageLog log;
                                                            toolkit::ShowMessage(U("Сообщение"));
                                                        }},
                                         ActivationCase{"FileDialog",
                                                        [] {
                                                            toolkit::FileDialog dialog(nullptr,
                                                                                       toolkit::FileDialog::Kind::Open,
                                                                                       U("Файлы Мирвал"), "*.zmb");
                                                            uitest::CancelFileDialog();
                                                            dialog.Execute();
                                                        }}),
                         CaseName());

// What the check after every window test catches: a dialog still on screen and a step whose dialog
// never came. Windows that stay on top are modeless by design and may stay.
TEST(UiDriverTest, CheckAfterAWindowTestFindsWhatWasLeftOpen) {
    SampleForm leftOpen;
    leftOpen.setObjectName("LeftOpen");
    leftOpen.show();
    QWidget onTop(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    onTop.show();
    // Expects exactly one failure containing this text. The class is reported as toolkit::Form
    // because SampleForm has no Q_OBJECT of its own and so shares its base's meta-object.
    EXPECT_NONFATAL_FAILURE(uitest::ExpectNoDialogLeftOpen(), "left open: toolkit::Form LeftOpen");
    // The check closes what it reports, so the form cannot cause a second failure in the call
    // below.
    EXPECT_FALSE(leftOpen.isVisible());
    EXPECT_TRUE(onTop.isVisible());

    // No dialog follows, so the step stays queued and the check must report it.
    uitest::WhenModal([](QWidget* dialog) { dialog->close(); });
    EXPECT_NONFATAL_FAILURE(uitest::ExpectNoDialogLeftOpen(), "never opened");
    // True because the check dropped the step, not because it ran; nothing is left for the next
    // test's dialogs.
    EXPECT_TRUE(uitest::AllModalStepsRan());
}

} // namespace
