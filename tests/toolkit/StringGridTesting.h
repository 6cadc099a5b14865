#pragma once

// What the grid's window tests share: a grid configured like the main window's in a shown window, and logs of
// its events and repaints.
#include "toolkit/StringGrid.h"

#include "support/TestCases.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace gridtest {

// A grid configured like the main window's: fixed header row and column, rows 15 high.
inline void Configure(StringGrid& grid, int cols, int rows) {
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetDefaultRowHeight(15);
    grid.SetFixedColor(QColor(0xC0, 0xC0, 0xC0));
}

using uitest::ClickCell;

// The cells that are not fixed and show highlighted, by the colour at their centre.
inline std::vector<QPoint> HighlightedCells(StringGrid& grid) {
    const QImage shown = grid.grab().toImage();
    const QColor highlight = grid.palette().color(QPalette::Active, QPalette::Highlight);
    const QRect area = grid.viewport()->geometry();
    std::vector<QPoint> cells;
    for (int col = grid.FixedCols(); col < grid.ColCount(); ++col) {
        for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
            const QPoint centre = grid.CellRect(col, row).center();
            if (area.contains(centre) && shown.pixelColor(centre) == highlight) {
                cells.emplace_back(col, row);
            }
        }
    }
    return cells;
}

// What a widget was asked to repaint since the last Clear().
class RepaintLog : public QObject {
public:
    explicit RepaintLog(QWidget& widget) : widget_(widget) { widget.installEventFilter(this); }
    ~RepaintLog() override { widget_.removeEventFilter(this); }

    QRegion Painted() {
        QApplication::processEvents();
        return painted_;
    }
    void Clear() {
        QApplication::processEvents();
        painted_ = QRegion();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &widget_ && event->type() == QEvent::Paint) {
            painted_ += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    QWidget& widget_;
    QRegion painted_;
};

// Records the grid's events with what the grid showed when each was raised.
class EventLog {
public:
    explicit EventLog(StringGrid& grid) : grid_(grid) {
        grid.onSelectCell = [this](int col, int row, bool& canSelect) {
            entries.push_back(Describe("select", col, row));
            canSelect = allow;
        };
        grid.onClick = [this] { entries.push_back(Describe("click", grid_.Col(), grid_.Row())); };
    }

    std::vector<std::string> entries;
    bool allow = true;

private:
    std::string Describe(const char* what, int col, int row) const {
        return std::string(what) + " " + std::to_string(col) + "," + std::to_string(row) + " at " +
               std::to_string(grid_.Col()) + "," + std::to_string(grid_.Row());
    }

    StringGrid& grid_;
};

class StringGridTest : public testing::Test {
protected:
    void SetUp() override {
        window.resize(500, 300);
        auto* layout = new QVBoxLayout(&window);
        grid = new StringGrid(&window);
        layout->addWidget(grid);
        Configure(*grid, 7, 10);
        window.show();
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    StringGrid* grid = nullptr;
};

using Entries = std::vector<std::string>;

} // namespace gridtest
