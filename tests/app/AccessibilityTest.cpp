// Every window as a screen reader reads it: roles, names and values of what it holds.
#include "ListBuilder.h"
#include "MainWindowDriver.h"
#include "ScreenReader.h"
#include "UiDriver.h"
#include "app/MainMenus.h"
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "app/TZEMBv2.h"
#include "support/TestCases.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class Windows : public uitest::WindowTest {
protected:
    void SetUp() override {
        ListBuilder(app.table).Position("Хлеб", 10).Receipt("П-1", 5, "С базы").Dispatch("О-1", 2).Sale(1, 3);
        app.Form1->RefreshList();
        app.Form1->RefreshCurrent();
        ASSERT_TRUE(apptest::ActivateMainWindow(app));
    }

    // The tree of the modal window the key opens, read while it is open; it is then closed by its close box.
    QStringList TreeOfModal(const std::function<void()>& open) {
        QStringList tree;
        uitest::WhenModal([&](QWidget* dialog) {
            tree = uitest::Tree(uitest::Accessible(dialog));
            uitest::CloseByCloseBox(dialog);
        });
        open();
        EXPECT_TRUE(uitest::AllModalStepsRan());
        return tree;
    }

    uitest::ScreenReader reader;
    MirvalApp app;
};

TEST_F(Windows, Dump) {
    qDebug().noquote() << uitest::Tree(uitest::Accessible(app.Form1.get())).join('\n');
    for (int key : {Qt::Key_Z, Qt::Key_Q, Qt::Key_E, Qt::Key_R, Qt::Key_H}) {
        qDebug().noquote() << TreeOfModal([&] { apptest::PressKey(key); }).join('\n');
    }
    qDebug().noquote() << TreeOfModal([&] { app.Form1->menus->N48->trigger(); }).join('\n');
}

} // namespace
