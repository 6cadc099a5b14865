#pragma once

#include "ListBuilder.h"
#include "MainWindowDriver.h"
#include "ProgramTest.h"
#include "QtPrinters.h"
#include "UiDriver.h"
#include "ledger/MainView.h"

#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "goods/TFRedPoz.h"
#include "support/TestCases.h"
#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

// The whole program for the goods list's window tests, with a list stated in one line by `list`.
class GoodsWindow : public apptest::ProgramTest {
protected:
    // Shows the list as stated so far and makes the main window the active window.
    void ShowList() {
        Refresh();
        ASSERT_TRUE(ActivateMainWindow());
    }
    // The names column of the goods list, row 1 onward, as many rows as the grid has.
    QStringList ListNames() const {
        QStringList names;
        for (int row = 1; row < form.SSpisok->RowCount(); ++row) {
            names << form.SSpisok->Cell(1, row);
        }
        return names;
    }
    QStringList ListRow(int row) const { return apptest::GridRow(*form.SSpisok, row); }
    // Makes `row` current the way a user does, by clicking its name cell.
    void SelectRow(int row) { uitest::ClickCell(*form.SSpisok, 1, row); }

    TFRedPoz& editor = *app.FRedPoz;
};
