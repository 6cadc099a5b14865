// Building a grid as the windows build theirs (toolkit::MakeGrid), against a plain widget and a bare scroll area
// built under the same parent. Only the construction is timed, in the thread's own CPU time, so that neither the
// destruction nor other threads (the font and image loaders at start-up) count.
#include "bench/WidgetBench.h"
#include "toolkit/Controls.h"
#include "toolkit/StringGrid.h"

#include <QAbstractScrollArea>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Make> void MeasureConstruction(benchmark::State& state, Make make) {
    QWidget parent;
    parent.resize(680, 480);
    // The first one pays for what every later widget shares (the style's polish, the font's metrics).
    delete make(parent);
    for (auto _ : state) {
        const double start = ThreadSeconds();
        QWidget* made = make(parent);
        state.SetIterationTime(ThreadSeconds() - start);
        delete made;
    }
}

void BM_MakeGrid(benchmark::State& state) {
    MeasureConstruction(state, [](QWidget& parent) -> QWidget* {
        return toolkit::MakeGrid(&parent, "SSpisok", QRect(6, 272, 661, 191), 7, 2);
    });
}
BENCHMARK(BM_MakeGrid)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_PlainWidget(benchmark::State& state) {
    MeasureConstruction(state, [](QWidget& parent) {
        auto* widget = new QWidget(&parent);
        widget->setGeometry(6, 272, 661, 191);
        return widget;
    });
}
BENCHMARK(BM_PlainWidget)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_ScrollArea(benchmark::State& state) {
    MeasureConstruction(state, [](QWidget& parent) {
        auto* area = new QAbstractScrollArea(&parent);
        area->setGeometry(6, 272, 661, 191);
        return area;
    });
}
BENCHMARK(BM_ScrollArea)->Unit(benchmark::kMicrosecond)->UseManualTime();

// A grid is a scroll area with its cells; building one may cost a few bare scroll areas (about 0.3 ms of
// thread time on the machine the windows were tuned on), not the tens that a model-based table view costs.
const BenchRatio kRatios[] = {
    {"a grid vs a bare scroll area", "BM_MakeGrid/manual_time", "BM_ScrollArea/manual_time", 6.0},
    {"a grid vs a plain widget", "BM_MakeGrid/manual_time", "BM_PlainWidget/manual_time"},
    {"a bare scroll area vs a plain widget", "BM_ScrollArea/manual_time", "BM_PlainWidget/manual_time"},
};

} // namespace

int main(int argc, char* argv[]) {
    return RunWidgetBenchmarks(argc, argv, kRatios);
}
