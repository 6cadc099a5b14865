#pragma once

#include "ListBuilder.h"
#include "MainWindowDriver.h"
#include "ProgramTest.h"
#include "UiDriver.h"
#include "ledger/MainView.h"

#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "support/TestCases.h"
#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

// The whole program with a list stated by the test, its main window active.
class SalesWindowTest : public apptest::ProgramTest {
protected:
    void SetUp() override { ASSERT_TRUE(ActivateMainWindow()); }

    // Selects a day by clicking its cell in the sales grid.
    void SelectDay(int day) {
        uitest::ClickCell(*form.SProdagi, day, 1);
        ASSERT_EQ(form.SProdagi->Col(), day);
    }
    // Selects a position by clicking its row in the goods list.
    void SelectRow(int row) {
        uitest::ClickCell(*form.SSpisok, 1, row);
        ASSERT_EQ(form.SSpisok->Row(), row);
    }
    // Back to the main window after a dialog, as the user's next key press needs.
    void BackToMainWindow() { ASSERT_TRUE(ActivateMainWindow()); }
};

using uitest::Answer;
using uitest::AnswerWith;
