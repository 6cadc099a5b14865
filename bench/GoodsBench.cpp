// The goods list's operations at the worst case (1500 positions, every line in use, 255-byte texts), each
// against the plain operation it must stay close to, in the same run:
//  - a search that finds nothing against a plain memmem of the upper-cased text over the stored names;
//  - a keystroke in the search box that moves the current row, repaint included, against one refresh, also
//    measured in turn with it in one loop;
//  - deleting the first position against rotating the same records by one place;
//  - sorting with its name file against the same collation sort of the names and a safe write of the bytes,
//    with the peak resident memory the sort adds.
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "bench/WidgetBench.h"
#include "goods/FindPosition.h"
#include "goods/GoodsOps.h"
#include "goods/SortPositions.h"
#include "ledger/MainView.h"
#include "listfile/ListFile.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include <QApplication>
#include <QCollator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Distinct names of 255 lower-case Cyrillic letters from а to ю (я is in none), which the search upper-cases whole.
void DistinctNames(GoodsTable& table) {
    for (int i = 0; i < table.itemCount(); ++i) {
        std::string name(kMaxTextBytes, ' ');
        uint32_t state = 2654435761u * static_cast<uint32_t>(i + 1);
        for (char& c : name) {
            state = state * 1664525u + 1013904223u;
            c = static_cast<char>(0xE0 + (state >> 24) % 31);
        }
        table[i].name = name;
    }
}

void WorstWithDistinctNames(GoodsTable& table) {
    FillWorst(table);
    DistinctNames(table);
}

// "абя": no name holds я, so the search reads every name; а and б are as common as any other letter.
const std::string kNowhere = "\xE0\xE1\xFF";
// The same upper-cased, as the plain search looks for it in the names as stored.
const std::string kNowhereUpper = "\xC0\xC1\xDF";

void BM_FindNothing(benchmark::State& state) {
    GoodsTable table;
    WorstWithDistinctNames(table);
    UpperNames names;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindPosition(table, kNowhere, names));
    }
    if (FindPosition(table, kNowhere, names)) {
        state.SkipWithError("the text was found");
    }
}
BENCHMARK(BM_FindNothing)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MemmemOverNames(benchmark::State& state) {
    GoodsTable table;
    WorstWithDistinctNames(table);
    for (auto _ : state) {
        int found = -1;
        for (int i = 0; i < table.itemCount() && found < 0; ++i) {
            const ShortText& name = table[i].name;
            if (::memmem(name.data(), name.size(), kNowhereUpper.data(), kNowhereUpper.size()) != nullptr) {
                found = i;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_MemmemOverNames)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DeleteFirst(benchmark::State& state) {
    GoodsTable table;
    FillWorst(table);
    const zemb last = table[kMaxItems - 1];
    for (auto _ : state) {
        benchmark::DoNotOptimize(DeletePosition(table, 0));
        state.PauseTiming();
        table[kMaxItems - 1] = last;
        table.SetItemCount(kMaxItems);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteFirst)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RotateByOne(benchmark::State& state) {
    GoodsTable table;
    FillWorst(table);
    zemb* items = table.items.get();
    for (auto _ : state) {
        std::rotate(items, items + 1, items + kMaxItems);
        // The same pause as the deletion's, so both carry its cost.
        state.PauseTiming();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RotateByOne)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Sort(benchmark::State& state) {
    GoodsTable table;
    WorstWithDistinctNames(table);
    const QString path = ScratchFolder().filePath(QString::fromLatin1(kSortFileName));
    long addedKilobytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DistinctNames(table);
        ResetPeakMemory();
        const long before = StatusKilobytes("VmRSS");
        state.ResumeTiming();
        if (SortPositions(table, path) != ListError::None) {
            state.SkipWithError("the name file could not be written");
            break;
        }
        state.PauseTiming();
        addedKilobytes = std::max(addedKilobytes, StatusKilobytes("VmHWM") - before);
        state.ResumeTiming();
    }
    state.counters["peak_added_MB"] = static_cast<double>(addedKilobytes) / 1024.0;
}
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond)->UseRealTime();

// The names alone: converted, given their keys and sorted with the same collation, then written safely.
void BM_CollateAndWrite(benchmark::State& state) {
    GoodsTable table;
    WorstWithDistinctNames(table);
    const QString path = ScratchFolder().filePath("names.txt");
    for (auto _ : state) {
        state.PauseTiming();
        DistinctNames(table);
        state.ResumeTiming();
        QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<std::pair<QCollatorSortKey, const ShortText*>> keys;
        keys.reserve(kMaxItems);
        for (int i = 0; i < table.itemCount(); ++i) {
            keys.emplace_back(collator.sortKey(toolkit::FromCp1251(table[i].name)), &table[i].name);
        }
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        QByteArray bytes;
        for (const auto& key : keys) {
            bytes.append(key.second->data(), static_cast<qsizetype>(key.second->size())).append("\r\n", 2);
        }
        if (SaveFileSafely(path, bytes) != ListError::None) {
            state.SkipWithError("the names could not be written");
            break;
        }
    }
}
BENCHMARK(BM_CollateAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main window shown offscreen with the worst list, two positions at its end told apart by a text of letters
// as common as any other in the names, and я, which no other name holds: "ая" is first found in position
// 1499, "аяб" only in position 1500.
struct SearchWindow {
    SearchWindow() {
        WorstWithDistinctNames(app.table);
        for (const auto& [i, letters] : {std::pair{kMaxItems - 2, "\xE0\xFF\xE0"}, {kMaxItems - 1, "\xE0\xFF\xE1"}}) {
            std::string name = app.table[i].name.str();
            name.replace(100, 3, letters);
            app.table[i].name = name;
        }
        form.show();
        form.view->RefreshList();
        form.view->RefreshCurrent();
        QApplication::processEvents();
    }
    // A keystroke: one character typed or deleted in the search box, as the user changes it, then the repaint.
    void Keystroke() {
        QLineEdit& box = *form.EPoisk;
        if (longer) {
            box.backspace();
        } else {
            box.insert(QString::fromUtf8("б"));
        }
        longer = !longer;
        Paint();
    }
    void Refresh() {
        form.view->RefreshList();
        form.view->RefreshCurrent();
        Paint();
    }
    void StartTyping() {
        form.EPoisk->setText(QString::fromUtf8("ая"));
        QApplication::processEvents();
    }

    MirvalApp app;
    TForm1& form = *app.Form1;
    bool longer = false;

private:
    void Paint() {
        form.repaint();
        QApplication::processEvents();
    }
};

void BM_SearchKeystroke(benchmark::State& state) {
    SearchWindow window;
    window.StartTyping();
    for (auto _ : state) {
        window.Keystroke();
    }
    if (window.form.SSpisok->Row() != (window.longer ? kMaxItems : kMaxItems - 1)) {
        state.SkipWithError("the keystrokes did not move the current row");
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RefreshAt1500(benchmark::State& state) {
    SearchWindow window;
    for (auto _ : state) {
        window.Refresh();
    }
}
BENCHMARK(BM_RefreshAt1500)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same two, one keystroke and one refresh in turn in one loop, so that both meet the same load on a shared
// machine; the counter is the keystroke's time over the refresh's.
void BM_KeystrokeThenRefresh(benchmark::State& state) {
    SearchWindow window;
    window.StartTyping();
    qint64 keystrokes = 0;
    qint64 refreshes = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window.Keystroke();
        keystrokes += timer.nsecsElapsed();
        timer.restart();
        window.Refresh();
        refreshes += timer.nsecsElapsed();
    }
    state.counters["keystroke_per_refresh"] = refreshes > 0 ? static_cast<double>(keystrokes) / refreshes : 0;
}
BENCHMARK(BM_KeystrokeThenRefresh)->Unit(benchmark::kMicrosecond)->UseRealTime();

const BenchRatio kRatios[] = {
    {"search finding nothing vs memmem over the names", "BM_FindNothing", "BM_MemmemOverNames", 2.0},
    {"search keystroke moving the row vs one refresh", "BM_SearchKeystroke", "BM_RefreshAt1500", 1.5},
    {"delete the first position vs rotate by one", "BM_DeleteFirst", "BM_RotateByOne", 2.0},
    {"sort with its file vs collate the names and write", "BM_Sort", "BM_CollateAndWrite", 1.5},
};

} // namespace

int main(int argc, char* argv[]) {
    return RunWidgetBenchmarks(argc, argv, kRatios);
}
