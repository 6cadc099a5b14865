#pragma once

#include "sales/SalesChart.h"
#include "toolkit/PrintDocument.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class GoodsTable;
class QCheckBox;
class QLabel;
class QPushButton;

// The sales chart window: the current position's sales by day, or with "Весь список" the whole list's. Modeless
// and above the other windows like the edit-position window, it follows the current position while it is open;
// it never takes the keyboard from the main window, so its box and button answer the mouse only. "Печать..."
// prints what it shows.
class SalesChartWindow : public QWidget {
    Q_OBJECT
public:
    SalesChartWindow(const GoodsTable& table, toolkit::PrintRequest print);

    // Shows the sales of position `index` of the table, or the whole list's when "Весь список" is checked; shows,
    // raises and activates nothing.
    void ShowSales(int index);
    // Shows the window, raised, leaving the keyboard with `owner` (the main window).
    void ShowBeside(QWidget* owner);
    const SalesChartData& Data() const { return data_; }
    // Where the last paint put the chart's parts, in the chart's own coordinates.
    const SalesChartLayout& PaintedLayout() const { return painted_; }

    QWidget* Chart = nullptr;
    QCheckBox* ChWholeList = nullptr;
    QPushButton* BPrint = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refill();
    void BPrintClick();

    const GoodsTable& table_;
    QPointer<QWidget> owner_;
    // The owner's focused control when the window system activated this window instead.
    QPointer<QWidget> ownerFocus_;
    toolkit::PrintRequest print_;
    int index_ = 0;
    SalesChartData data_;
    SalesChartLayout painted_;
};
