// The sales chart as painted: its bars read from the picture's pixels against the layout the routine gives.
#include "sales/SalesChart.h"

#include "support/PdfReader.h"
#include "support/TestCases.h"
#include "toolkit/PagePainting.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QColor kSold(0x46, 0x82, 0xB4);
const QColor kReturned(0x9B, 0x1C, 0x1C);

SalesChartData Sample() {
    SalesChartData data{U("Хлеб"), {}};
    data.sales.days[0] = 40;
    data.sales.days[1] = 10;
    data.sales.days[2] = -20;
    data.sales.days[30] = 20;
    data.sales.total = 50;
    return data;
}

struct Painted {
    QImage image;
    SalesChartLayout layout;
};

Painted Paint(const SalesChartData& data) {
    Painted painted{QImage(640, 320, QImage::Format_RGB32), {}};
    painted.image.fill(Qt::white);
    QPainter painter(&painted.image);
    painted.layout = PaintSalesChart(painter, QRectF(0, 0, 640, 320), data);
    return painted;
}

// From the first to the last pixel of `colour` in the column through the middle of a day's bar; 0 for none.
int ColouredPixels(const Painted& painted, int day, const QColor& colour) {
    const int x = static_cast<int>(painted.layout.bars[day - 1].center().x());
    int first = -1;
    int last = -1;
    for (int y = 0; y < painted.image.height(); ++y) {
        if (painted.image.pixelColor(x, y) == colour) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

TEST(SalesChart, BarsAreAsHighAsTheQuantitiesANegativeOneBelowTheLine) {
    const Painted painted = Paint(Sample());
    const SalesChartLayout& layout = painted.layout;
    const qreal unit = layout.bars[1].height() / 10;
    ASSERT_GT(unit, 1);
    for (int day : {1, 2, 3, 31}) {
        const QRectF& bar = layout.bars[day - 1];
        const qreal quantity = std::abs(Sample().sales.days[day - 1]);
        EXPECT_NEAR(bar.height(), quantity * unit, 0.01) << "day " << day;
        // Above the line when sold, below it when returned.
        EXPECT_NEAR(Sample().sales.days[day - 1] > 0 ? bar.bottom() : bar.top(), layout.axis, 0.01) << "day " << day;
        const QColor colour = day == 3 ? kReturned : kSold;
        EXPECT_NEAR(ColouredPixels(painted, day, colour), bar.height(), 2) << "day " << day;
    }
    // The tallest bar reaches the top of the plot, the lowest the bottom.
    EXPECT_NEAR(layout.bars[0].top(), layout.plot.top(), 0.01);
    EXPECT_NEAR(layout.bars[2].bottom(), layout.plot.bottom(), 0.01);
    for (int day = 4; day <= 30; ++day) {
        EXPECT_EQ(layout.bars[day - 1].height(), 0) << "day " << day;
        EXPECT_EQ(ColouredPixels(painted, day, kSold) + ColouredPixels(painted, day, kReturned), 0) << "day " << day;
    }
    // The bars stand in day order, one to a day.
    for (int day = 2; day <= 31; ++day) {
        EXPECT_GT(layout.bars[day - 1].left(), layout.bars[day - 2].right()) << "day " << day;
    }
}

TEST(SalesChart, WithoutSalesShowsOnlyTheLineAtTheBottom) {
    const Painted painted = Paint(SalesChartData{U("Соль"), {}});
    EXPECT_NEAR(painted.layout.axis, painted.layout.plot.bottom(), 0.01);
    for (int day = 1; day <= 31; ++day) {
        EXPECT_EQ(ColouredPixels(painted, day, kSold) + ColouredPixels(painted, day, kReturned), 0);
    }
}

// The same routine prints it: the page holds the caption, the total and the day numbers 1 to 31.
TEST(SalesChart, PrintsOnAPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SalesChartPage page(Sample());
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    ASSERT_EQ(toolkit::WritePdf(path, page), toolkit::PrintOutcome::Done);
    const QStringList pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 1);
    QString days;
    for (int day = 1; day <= 31; ++day) {
        days += QString::number(day) + QLatin1Char(' ');
    }
    EXPECT_TRUE(pages[0].contains(U("Хлеб"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(U("Продано за месяц: 50")));
    EXPECT_TRUE(pages[0].simplified().contains(days.trimmed())) << pages[0].toStdString();
    const QImage image(RenderPdfPage(path, 1, 30));
    int sold = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            sold += std::abs(c.red() - kSold.red()) + std::abs(c.green() - kSold.green()) +
                                std::abs(c.blue() - kSold.blue()) <
                            30
                        ? 1
                        : 0;
        }
    }
    EXPECT_GT(sold, 50);
}

} // namespace
