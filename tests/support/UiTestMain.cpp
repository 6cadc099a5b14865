// The main of every window test: a real QApplication on the offscreen platform.
#include "UiDriver.h"

#include "app/MirvalApp.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {
// Leftover steps of a failed test must not answer the next test's dialogs.
class ModalStepGuard : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { uitest::ClearModalSteps(); }
};

// Choosing a file in a file dialog moves the working directory; the next test starts where the first one did.
class WorkingDirectoryGuard : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { QDir::setCurrent(start_); }
    QString start_ = QDir::currentPath();
};
} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ConfigureApplication();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ModalStepGuard);
    testing::UnitTest::GetInstance()->listeners().Append(new WorkingDirectoryGuard);
    return RUN_ALL_TESTS();
}
