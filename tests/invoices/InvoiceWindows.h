#pragma once

#include "ledger/MainView.h"
#include "support/ListBuilder.h"
#include "support/MainWindowDriver.h"
#include "support/ProgramTest.h"
#include "support/TestCases.h"
#include "support/UiDriver.h"

#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "ledger/GoodsTable.h"
#include "toolkit/TextCodec.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

// What tells the receipt commands from the dispatch commands, as the user meets them.
struct KindCase {
    std::string name;
    LineKind kind;
    Qt::Key add, remove, edit, report, note;
    const char* addCaption;
    const char* editCaption;
};

inline const KindCase kReceipts{"Receipts",
                                LineKind::Receipt,
                                Qt::Key_Q,
                                Qt::Key_W,
                                Qt::Key_E,
                                Qt::Key_R,
                                Qt::Key_O,
                                "Новое поступление:",
                                "Редактирование поступившей накладной"};
inline const KindCase kDispatches{"Dispatches",
                                  LineKind::Dispatch,
                                  Qt::Key_T,
                                  Qt::Key_Y,
                                  Qt::Key_U,
                                  Qt::Key_I,
                                  Qt::Key_P,
                                  "Отписать накладную:",
                                  "Редактирование отписанной накладной"};

inline const char* const kNoOperation = "Операция не возможна... :-((";
inline const QString kOk = QString::fromUtf8("Все ОК!");
inline const QString kNo = QString::fromUtf8("Ну уж НЕТ");

inline std::string Cp(const char* utf8) {
    return *toolkit::ToCp1251(QString::fromUtf8(utf8));
}

inline LineKind Other(LineKind kind) {
    return kind == LineKind::Receipt ? LineKind::Dispatch : LineKind::Receipt;
}

// Clicks into a box, selects what it holds and types over it.
inline void TypeOver(QWidget* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    uitest::TypeText(box, text);
}

// The whole program, its main window active, with a message log and a list builder.
class InvoiceWindows : public apptest::ProgramTest {
protected:
    void SetUp() override { ASSERT_TRUE(ActivateMainWindow()); }

    // Presses Ctrl+`key` in the main window. When `answer` is given, it drives the dialog that opens and must
    // close it; the test fails when none opens. Returns the window that opened, or null.
    // Without `answer`, a window that opens fails the test and is closed.
    QWidget* Press(Qt::Key key, const std::function<void(QWidget*)>& answer = {}) {
        EXPECT_TRUE(ActivateMainWindow());
        QWidget* opened = nullptr;
        uitest::WhenModal([&](QWidget* modal) {
            opened = modal;
            if (answer) {
                answer(modal);
            } else {
                ADD_FAILURE() << "a window opened: " << modal->objectName().toStdString();
                modal->close();
            }
        });
        apptest::PressKey(key);
        if (answer) {
            EXPECT_TRUE(uitest::AllModalStepsRan()) << "no window opened";
        }
        uitest::ClearModalSteps();
        return opened;
    }
    // The line of `kind` at `j` of position `i`.
    const nakladnye& Line(int i, LineKind kind, int j) { return LinesOf(table[i], kind).lines[j]; }
    int Count(int i, LineKind kind) { return LinesOf(table[i], kind).count; }
};

class ByKind : public InvoiceWindows, public testing::WithParamInterface<KindCase> {
protected:
    const KindCase& k = GetParam();
    StringGrid& Grid() { return *form.view->LinesGrid(k.kind); }
};
