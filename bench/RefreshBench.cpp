// The main window's refresh, RefreshList + RefreshCurrent and a repaint, on a window
// shown offscreen, at 1 position, at a screenful (13 positions fill the goods list's view)
// and at a full table. The time must stay flat in list size: what grows from 1 to 13 is only
// the painting of the rows that show.
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "toolkit/StringGrid.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

std::string Text(char fill) {
    return std::string(255, fill);
}

void Fill(GoodsTable& table, int count) {
    for (int i = 0; i < count; ++i) {
        zemb& item = table[i];
        item.name = Text(static_cast<char>(0xC0 + i % 32));
        for (int d = 0; d < kDays; ++d) {
            item.sales[d] = i + d;
        }
        item.monthStart = i;
        for (int j = 0; j < kMaxLines; ++j) {
            item.receipts[j] = {Text('R'), j + 1, Text('n')};
            item.dispatches[j] = {Text('D'), j, Text('m')};
        }
        item.receiptCount = kMaxLines;
        item.dispatchCount = kMaxLines;
    }
    table.itemCount = count;
}

std::map<int64_t, double>& Seconds() {
    static std::map<int64_t, double> seconds;
    return seconds;
}

void BM_Refresh(benchmark::State& state) {
    MirvalApp app;
    Fill(app.table, static_cast<int>(state.range(0)));
    TForm1& form = *app.Form1;
    form.show();
    form.RefreshList();
    form.RefreshCurrent();
    QApplication::processEvents();
    for (auto _ : state) {
        form.RefreshList();
        form.RefreshCurrent();
        form.repaint();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}
constexpr int kScreenful = 13;
BENCHMARK(BM_Refresh)->Arg(1)->Arg(kScreenful)->Arg(kMaxItems)->Unit(benchmark::kMicrosecond);

// Reports the full table against one position as a ratio after the runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.benchmark_name().rfind("BM_Refresh/", 0) == 0) {
                const int64_t arg = std::stoll(run.benchmark_name().substr(11));
                Seconds()[arg] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (Seconds().count(1) && Seconds().count(kMaxItems)) {
            std::printf("refresh ratio, %d positions / 1 position: %.2f (goal <= 1.5)\n", kMaxItems,
                        Seconds()[kMaxItems] / Seconds()[1]);
        }
        if (Seconds().count(kScreenful) && Seconds().count(kMaxItems)) {
            std::printf("refresh ratio, %d positions / %d positions (a screenful): %.2f\n", kMaxItems, kScreenful,
                        Seconds()[kMaxItems] / Seconds()[kScreenful]);
        }
    }
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ConfigureApplication();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
