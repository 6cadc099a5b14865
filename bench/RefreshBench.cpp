// The main window's refresh, RefreshList + RefreshCurrent and a repaint, on a window
// shown offscreen, at 1 position, at a screenful (13 positions fill the goods list's view)
// and at a full table. The time must stay flat in list size: a full table against a screenful paints the
// same rows; from 1 to 13 what grows is only the painting of the rows that show.
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "bench/WidgetBench.h"
#include "ledger/MainView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_Refresh(benchmark::State& state) {
    MirvalApp app;
    FillWorst(app.table, static_cast<int>(state.range(0)));
    TForm1& form = *app.Form1;
    form.show();
    form.view->RefreshList();
    form.view->RefreshCurrent();
    QApplication::processEvents();
    for (auto _ : state) {
        form.view->RefreshList();
        form.view->RefreshCurrent();
        form.repaint();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}
constexpr int kScreenful = 13;
BENCHMARK(BM_Refresh)->Arg(1)->Arg(kScreenful)->Arg(kMaxItems)->Unit(benchmark::kMicrosecond)->UseRealTime();

const BenchRatio kRatios[] = {
    {"1500 positions vs a screenful (13)", "BM_Refresh/1500", "BM_Refresh/13", 1.1},
    {"a screenful vs 1 position (12 more rows painted)", "BM_Refresh/13", "BM_Refresh/1"},
};

} // namespace

int main(int argc, char* argv[]) {
    return RunWidgetBenchmarks(argc, argv, kRatios);
}
