/*
 * Draws a month's sales as a bar chart on whatever device the painter has, and wraps the same
 * drawing as a one-page print document. PaintSalesChart works from the top down: caption and
 * total, then the plot's scale, the bars with their figures, and the zero line last. It returns
 * the rectangles it used. For printing, Layout must run before PaintPage, because it sets the area
 * the page is painted into.
 */
#include "sales/SalesChart.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

constexpr const char* kFontFamily = "Liberation Sans";
const QColor kSoldColour(0x46, 0x82, 0xB4);
// Below the line: returns, as the goods list's dark red for negative figures.
const QColor kReturnedColour(0x9B, 0x1C, 0x1C);
const QColor kRuleColour(0xB0, 0xB0, 0xB0);

QFont Font(qreal points, bool bold = false) {
    QFont font{QString::fromLatin1(kFontFamily)};
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

SalesChartLayout PaintSalesChart(QPainter& painter, const QRectF& area, const SalesChartData& data) {
    SalesChartLayout layout;
    QPaintDevice* device = painter.device();
    // One point in device pixels: the window's 96 dots an inch and the paper's 1200 give the same picture.
    const qreal pt = device->logicalDpiY() / 72.0;
    const QFont captionFont = Font(10, true);
    const QFont textFont = Font(9);
    const QFont smallFont = Font(7);
    // Measured for the painter's own device, so text widths and heights come in the same pixels as
    // pt and the coordinates below.
    const QFontMetricsF caption(captionFont, device);
    const QFontMetricsF text(textFont, device);
    const QFontMetricsF small(smallFont, device);

    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(captionFont);
    qreal y = area.top() + caption.ascent();
    painter.drawText(QPointF(area.left(), y), caption.elidedText(data.caption, Qt::ElideRight, area.width()));
    y += caption.descent() + text.ascent() + 2 * pt;
    painter.setFont(textFont);
    painter.drawText(QPointF(area.left(), y), QString::fromUtf8("Продано за месяц: %1").arg(data.sales.total));
    y += text.descent() + 6 * pt;

    // Zero is always within the scale, so the zero line falls inside the plot even when all the
    // days are positive or all negative.
    const int64_t highest = std::max<int64_t>(0, *std::max_element(data.sales.days.begin(), data.sales.days.end()));
    const int64_t lowest = std::min<int64_t>(0, *std::min_element(data.sales.days.begin(), data.sales.days.end()));
    // The scale's figures stand left of the plot, as wide as the widest of them.
    const QString top = QString::number(highest);
    const QString bottom = QString::number(lowest);
    // The 4 points are the gap on both sides of a figure: 2 to the plot and 2 to the edge of the
    // area.
    const qreal labels = std::max(small.horizontalAdvance(top), small.horizontalAdvance(bottom)) + 4 * pt;
    const qreal dayRow = small.height() + 3 * pt;
    layout.plot = QRectF(area.left() + labels, y, area.width() - labels, area.bottom() - y - dayRow);
    const QRectF& plot = layout.plot;
    const double range = static_cast<double>(highest - lowest);
    // A month of zeros has no range to divide by; a scale of 0 then gives every bar no height.
    // With days from -10 to 40 and a plot 200 high, a unit is 4 and the zero line lies 160 below
    // the top.
    const double perUnit = range > 0 ? plot.height() / range : 0;
    // Without sales the line lies at the bottom, as under a month of positive bars.
    layout.axis = range > 0 ? plot.top() + static_cast<double>(highest) * perUnit : plot.bottom();

    painter.setPen(QPen(kRuleColour, 0.5 * pt));
    painter.drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.right(), plot.top()));
    painter.drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.right(), plot.bottom()));
    painter.setFont(smallFont);
    painter.setPen(Qt::black);
    // With no positive day the top edge is the zero line or has no scale, and the "0" drawn at the
    // end is label enough.
    if (highest > 0) {
        painter.drawText(QPointF(plot.left() - 2 * pt - small.horizontalAdvance(top), plot.top() + small.ascent() / 2),
                         top);
    }
    if (lowest < 0) {
        painter.drawText(QPointF(plot.left() - 2 * pt - small.horizontalAdvance(bottom), plot.bottom()), bottom);
    }

    // Each day gets an equal slot, and its bar the middle 70 percent. In a plot 620 wide with 31
    // days a slot is 20 and a bar 14, so the first bar starts 3 from the left edge.
    const qreal slot = plot.width() / kDays;
    const qreal barWidth = slot * 0.7;
    for (int d = 0; d < kDays; ++d) {
        const int64_t sold = data.sales.days[d];
        const qreal left = plot.left() + d * slot + (slot - barWidth) / 2;
        const qreal height = static_cast<double>(sold < 0 ? -sold : sold) * perUnit;
        QRectF& bar = layout.bars[d];
        // A rectangle grows downwards from its top, so a positive bar starts its height above the
        // zero line and a negative one at the line.
        bar = QRectF(left, sold < 0 ? layout.axis : layout.axis - height, barWidth, height);
        if (sold != 0) {
            painter.fillRect(bar, sold < 0 ? kReturnedColour : kSoldColour);
            // The quantity over its bar, or under it below the line, where it fits the bar's width.
            const QString figure = QString::number(sold);
            const qreal width = small.horizontalAdvance(figure);
            // The limit is the slot, not the narrower bar: a figure may reach into the gaps beside
            // its bar but not into the next slot.
            if (width <= slot) {
                // The highest and lowest bars touch the plot's edges, so their figures would fall
                // outside it; the limits move them back inside, over the bar itself.
                const qreal at = sold < 0 ? std::min(bar.bottom() + small.ascent() + pt, plot.bottom() - pt)
                                          : std::max(bar.top() - small.descent() - pt, plot.top() + small.ascent());
                painter.drawText(QPointF(bar.center().x() - width / 2, at), figure);
            }
        }
        const QString day = QString::number(d + 1);
        painter.drawText(
            QPointF(bar.center().x() - small.horizontalAdvance(day) / 2, plot.bottom() + 2 * pt + small.ascent()), day);
    }
    // Drawn after the bars so that they do not cover the line.
    painter.setPen(QPen(Qt::black, 0.75 * pt));
    painter.drawLine(QPointF(plot.left(), layout.axis), QPointF(plot.right(), layout.axis));
    painter.drawText(
        QPointF(plot.left() - 2 * pt - small.horizontalAdvance(QStringLiteral("0")), layout.axis + small.ascent() / 2),
        QStringLiteral("0"));
    painter.restore();
    return layout;
}

SalesChartPage::SalesChartPage(SalesChartData data) : data_(std::move(data)) {}

QString SalesChartPage::Title() const {
    return QString::fromUtf8("График продаж: ") + data_.caption;
}

// On a device 2000 by 3000 the area is 2000 by 1200; on one 3000 by 1500 the height stops at 1500
// instead of 1800.
int SalesChartPage::Layout(QPaintDevice& device) {
    // As wide as the page, in the window's proportions.
    area_ = QRectF(0, 0, device.width(), std::min<qreal>(device.height(), device.width() * 0.6));
    return 1;
}

void SalesChartPage::PaintPage(QPainter& painter, int page) const {
    Q_UNUSED(page);
    PaintSalesChart(painter, area_, data_);
}
