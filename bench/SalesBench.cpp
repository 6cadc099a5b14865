// The day and month work at the worst case (1500 positions, 30 + 30 lines each, 255-byte texts), each against
// the least the same result costs:
//  - filling the day report when every position sold that day (its rows, then the grid, without showing the
//    window) against building the same 4500 cell texts into a plain list;
//  - starting a new month against a read-only pass computing every position's stock, both on a freshly filled list;
//  - a day move in the sales grid at a position with every line in use against one without lines.
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "bench/WidgetBench.h"
#include "ledger/MainView.h"
#include "sales/SalesOps.h"
#include "sales/TFOtchDey.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include <QApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The worst list, every position sold on day 1.
std::unique_ptr<GoodsTable> SoldOnDayOne() {
    auto table = std::make_unique<GoodsTable>();
    FillWorst(*table);
    for (int i = 0; i < table->itemCount(); ++i) {
        (*table)[i].sales[0] = i + 1;
    }
    return table;
}

void BM_DayReportFill(benchmark::State& state) {
    const std::unique_ptr<GoodsTable> table = SoldOnDayOne();
    TFOtchDey window;
    for (auto _ : state) {
        const DayReport report = MakeDayReport(*table, 1);
        window.Fill(1, *table, report.rows);
        benchmark::DoNotOptimize(window.SOtchet->RowCount());
    }
}
BENCHMARK(BM_DayReportFill)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DayReportTexts(benchmark::State& state) {
    const std::unique_ptr<GoodsTable> table = SoldOnDayOne();
    for (auto _ : state) {
        QStringList texts;
        texts.reserve(3 * table->itemCount());
        for (int i = 0; i < table->itemCount(); ++i) {
            texts << QString::number(i + 1) << toolkit::FromCp1251((*table)[i].name)
                  << QString::number((*table)[i].sales[0]);
        }
        benchmark::DoNotOptimize(texts.data());
    }
}
BENCHMARK(BM_DayReportTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartNewMonth(benchmark::State& state) {
    GoodsTable table;
    for (auto _ : state) {
        state.PauseTiming();
        FillWorst(table);
        state.ResumeTiming();
        benchmark::DoNotOptimize(StartNewMonth(table));
        benchmark::DoNotOptimize(table[kMaxItems - 1].monthStart);
    }
}
BENCHMARK(BM_StartNewMonth)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Refilled before every pass as the new month is, so that both start from the same memory: a table that was
// just written, its texts mostly out of the caches.
void BM_InStockPass(benchmark::State& state) {
    GoodsTable table;
    for (auto _ : state) {
        state.PauseTiming();
        FillWorst(table);
        state.ResumeTiming();
        int32_t sum = 0;
        for (int i = 0; i < table.itemCount(); ++i) {
            sum = WrappingAdd(sum, InStock(table[i]));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_InStockPass)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Moves the sales grid's day back and forth on a shown main window, as the arrow keys do.
void BM_DayMove(benchmark::State& state) {
    MirvalApp app;
    FillWorst(app.table, 1);
    if (state.range(0) == 0) {
        zemb& item = app.table[0];
        const ShortText name = item.name;
        item = zemb{};
        item.name = name;
    }
    TForm1& form = *app.Form1;
    form.show();
    form.view->RefreshList();
    form.view->RefreshCurrent();
    QApplication::processEvents();
    int day = 1;
    for (auto _ : state) {
        day = day == 1 ? 2 : 1;
        form.SProdagi->SetCol(day);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_DayMove)->ArgName("lines")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

const BenchRatio kRatios[] = {
    {"day report fill vs its 4500 cell texts", "BM_DayReportFill", "BM_DayReportTexts", 5},
    {"new month vs a read-only stock pass", "BM_StartNewMonth", "BM_InStockPass", 8},
    {"day move, 30 + 30 lines vs none", "BM_DayMove/lines:1", "BM_DayMove/lines:0", 2.5},
};

} // namespace

int main(int argc, char* argv[]) {
    return RunWidgetBenchmarks(argc, argv, kRatios);
}
