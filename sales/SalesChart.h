#pragma once

#include "sales/DailySales.h"
#include "toolkit/PrintDocument.h"

#include <QRectF>
#include <QString>

#include <array>

class QPainter;

// What the sales chart shows: whose sales (a position's name, or the whole list) and the month's sales by day.
struct SalesChartData {
    QString caption;
    DailySales sales;
};

// Where the chart's parts went, in the painter's coordinates: the plot, the height of its zero line and one bar
// per day (an empty rectangle on that line for a day without sales).
struct SalesChartLayout {
    QRectF plot;
    qreal axis = 0;
    std::array<QRectF, kDays> bars;
};

// Paints the chart into `area`: the caption and the month's total above, then one bar per day 1 to 31, as high
// as the quantity sold, a negative one below the zero line, and the day numbers under the bars. Sizes follow
// the device's resolution, so the window and the paper show the same picture. The window and its print both
// draw through here.
SalesChartLayout PaintSalesChart(QPainter& painter, const QRectF& area, const SalesChartData& data);

// The chart on one page, across its width.
class SalesChartPage : public toolkit::PrintDocument {
public:
    explicit SalesChartPage(SalesChartData data);

    QString Title() const override;
    int Layout(QPaintDevice& device) override;
    void PaintPage(QPainter& painter, int page) const override;

private:
    SalesChartData data_;
    QRectF area_;
};
