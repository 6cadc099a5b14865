// The worst list's stock sheet written to a PDF file, against a plain loop that draws the same texts on the same
// pages with a QPainter on a QPdfWriter, in the same process: the sheet's layout, wrapping and rules against the
// least that writing those texts to a PDF costs. The sheet also reports how much resident memory it added at
// its peak, above the process with the list in memory.
#include "bench/WidgetBench.h"
#include "ledger/StockFigures.h"
#include "ledger/StockSheet.h"
#include "toolkit/PagePainting.h"
#include "toolkit/PrintedTable.h"
#include "toolkit/TextCodec.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

void BM_StockSheetPdf(benchmark::State& state) {
    auto table = std::make_unique<GoodsTable>();
    FillWorst(*table);
    const QString path = ScratchFolder().filePath("sheet.pdf");
    long addedKilobytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeakMemory();
        const long before = StatusKilobytes("VmRSS");
        state.ResumeTiming();
        toolkit::TablePages sheet(StockSheet(*table, QStringLiteral("worst.zmb")));
        if (toolkit::WritePdf(path, sheet) != toolkit::PrintOutcome::Done) {
            state.SkipWithError("the PDF could not be written");
            break;
        }
        state.PauseTiming();
        addedKilobytes = std::max(addedKilobytes, StatusKilobytes("VmHWM") - before);
        state.ResumeTiming();
    }
    state.counters["peak_added_MB"] = static_cast<double>(addedKilobytes) / 1024.0;
}
BENCHMARK(BM_StockSheetPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every text of the sheet, each drawn once where it starts, with the same font, resolution and pages: each page's
// header and column heads, then its rows, one to a line, a name in one piece, and the totals on the last page.
void BM_PlainPdfTexts(benchmark::State& state) {
    auto table = std::make_unique<GoodsTable>();
    FillWorst(*table);
    const toolkit::PrintedTable texts = StockSheet(*table, QStringLiteral("worst.zmb"));
    // Where the sheet's pages break, found outside the timing.
    std::vector<std::pair<int, int>> pages;
    {
        QFile scratch(ScratchFolder().filePath("scratch.pdf"));
        scratch.open(QIODevice::WriteOnly);
        QPdfWriter writer(&scratch);
        writer.setResolution(toolkit::kPrintResolution);
        writer.setPageLayout(toolkit::DefaultPageLayout());
        toolkit::TablePages sheet(texts);
        for (int page = 0, count = sheet.Layout(writer); page < count; ++page) {
            pages.push_back(sheet.RowsOn(page));
        }
    }
    const QString path = ScratchFolder().filePath("plain.pdf");
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("the PDF could not be written");
            break;
        }
        QPdfWriter writer(&file);
        writer.setResolution(toolkit::kPrintResolution);
        writer.setPageLayout(toolkit::DefaultPageLayout());
        QPainter painter(&writer);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(9);
        // As the sheet sets it: the list's letters need no shaping.
        font.setStyleStrategy(QFont::PreferNoShaping);
        painter.setFont(font);
        const qreal line = QFontMetricsF(font, &writer).lineSpacing();
        const qreal column = writer.width() / 8.0;
        const auto drawLine = [&painter, column](qreal y, const QStringList& cells) {
            for (int c = 0; c < cells.size(); ++c) {
                painter.drawText(QPointF(column * (c == 0 ? 0 : c + 1), y), cells[c]);
            }
        };
        for (size_t page = 0; page < pages.size(); ++page) {
            if (page > 0) {
                writer.newPage();
            }
            painter.drawText(QPointF(0, line), texts.title);
            painter.drawText(QPointF(column * 6, line),
                             texts.date + QStringLiteral("   стр. %1 из %2").arg(page + 1).arg(pages.size()));
            qreal y = 3 * line;
            for (int c = 0; c < static_cast<int>(texts.columns.size()); ++c) {
                painter.drawText(QPointF(column * (c == 0 ? 0 : c + 1), y), texts.columns[c].head);
            }
            for (int r = pages[page].first; r < pages[page].second; ++r) {
                y += line;
                drawLine(y, texts.row(r));
            }
            if (page + 1 == pages.size()) {
                drawLine(y + line, texts.totals);
            }
        }
        painter.end();
        benchmark::DoNotOptimize(file.size());
    }
}
BENCHMARK(BM_PlainPdfTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

const BenchRatio kRatios[] = {
    {"worst stock sheet to PDF vs its texts drawn plainly", "BM_StockSheetPdf", "BM_PlainPdfTexts", 1.5},
};

} // namespace

int main(int argc, char* argv[]) {
    return RunWidgetBenchmarks(argc, argv, kRatios);
}
