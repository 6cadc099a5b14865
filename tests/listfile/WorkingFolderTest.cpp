// The folder of a file chosen in the open or save-as dialog becomes the working directory, so files the
// program names without a folder land beside the list.
#include "support/ProgramTest.h"
#include "support/UiDriver.h"

#include "app/MainMenus.h"
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "support/TestCases.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Both folders are fresh for each test, and the working directory starts in `start`, so comparing
// the current path with the two tells whether a dialog moved it.
class WorkingFolder : public apptest::ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(start.isValid());
        ASSERT_TRUE(chosen.isValid());
        ASSERT_TRUE(QDir::setCurrent(start.path()));
    }

    // The answer is set up before the click because the dialog is modal and holds the click until
    // it closes. The check afterwards fails the test if no dialog came to take the answer.
    void Open(const QString& path) {
        uitest::AnswerFileDialog(path);
        QTest::mouseClick(form.BOpen, Qt::LeftButton);
        EXPECT_TRUE(uitest::AllModalStepsRan());
    }
    void SaveAs(const QString& path) {
        uitest::AnswerFileDialog(path);
        form.menus->N46->trigger();
        EXPECT_TRUE(uitest::AllModalStepsRan());
    }

    // Key clicks cannot type the default folder name's Cyrillic letters.
    QTemporaryDir start{QDir::tempPath() + "/mirval-start-XXXXXX"};
    QTemporaryDir chosen{QDir::tempPath() + "/mirval-chosen-XXXXXX"};
};

TEST_F(WorkingFolder, FollowsAFileChosenToOpenEvenWhenItIsRefused) {
    const QString good = chosen.filePath("good.zmb");
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four zero bytes are enough for a list that opens without a message, so the first half covers
    // an accepted file.
    ASSERT_EQ(file.write(QByteArray(4, '\0')), 4);
    file.close();
    Open(good);
    EXPECT_EQ(QDir::currentPath(), chosen.path());
    EXPECT_TRUE(messages.texts.isEmpty());

    // Without going back first, the second check would pass on the folder left by the first open.
    ASSERT_TRUE(QDir::setCurrent(start.path()));
    Open(chosen.filePath("missing.zmb"));
    EXPECT_EQ(QDir::currentPath(), chosen.path());
    EXPECT_EQ(messages.texts, QStringList{U("Файл не удается открыть... :(")});
}

TEST_F(WorkingFolder, FollowsAFileChosenToSaveAs) {
    // The name is given without an extension, and the file is expected with `.zmb` added.
    SaveAs(chosen.filePath("list"));
    EXPECT_EQ(QDir::currentPath(), chosen.path());
    EXPECT_TRUE(QFile::exists(chosen.filePath("list.zmb")));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(WorkingFolder, StaysWhenTheDialogIsCancelled) {
    uitest::CancelFileDialog();
    QTest::mouseClick(form.BOpen, Qt::LeftButton);
    uitest::CancelFileDialog();
    form.menus->N46->trigger();
    EXPECT_TRUE(uitest::AllModalStepsRan());
    EXPECT_EQ(QDir::currentPath(), start.path());
}

} // namespace
