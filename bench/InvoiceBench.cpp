// Invoice operations at the worst list (1500 positions, 30 + 30 lines each, 255-byte texts, every receipt line
// carrying one number), each against the plain work it cannot avoid in the same run.
#include "bench/WidgetBench.h"
#include "invoices/InvoiceOps.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

GoodsTable& Worst() {
    static GoodsTable table;
    static const bool filled = (FillWorst(table), true);
    (void)filled;
    return table;
}

// The number every receipt line of the worst list carries, and one to rename it to and back.
const std::string& Number() {
    return Worst()[0].receipts[0].number;
}

// Compares each of the 45,000 receipt numbers with the invoice's bytes: what any rename must do at least.
void BM_ScanNumbers(benchmark::State& state) {
    GoodsTable& table = Worst();
    const std::string number = Number();
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < table.itemCount; ++i) {
            const zemb& item = table[i];
            for (int j = 0; j < item.receiptCount; ++j) {
                const std::string& other = item.receipts[j].number;
                found += other.size() == number.size() && std::memcmp(other.data(), number.data(), number.size()) == 0;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ScanNumbers)->Unit(benchmark::kMicrosecond)->UseRealTime();

// "Применить для всего списка" on the worst list: all 45,000 lines take the new number and note.
void BM_RenameThroughoutTheList(benchmark::State& state) {
    GoodsTable& table = Worst();
    const std::string names[2] = {Number(), std::string(kMaxTextBytes, 'S')};
    const std::string note(kMaxTextBytes, 'N');
    int turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        EditLine(table, 0, LineKind::Receipt, 0, {names[turn], 1, note}, true);
    }
    benchmark::DoNotOptimize(table[kMaxItems - 1].receipts[kMaxLines - 1].number.data());
}
BENCHMARK(BM_RenameThroughoutTheList)->Unit(benchmark::kMicrosecond)->UseRealTime();

const BenchRatio kRatios[] = {
    {"rename throughout the list vs memcmp scan", "BM_RenameThroughoutTheList", "BM_ScanNumbers", 3.0},
};

} // namespace

int main(int argc, char* argv[]) {
    return RunWidgetBenchmarks(argc, argv, kRatios);
}
