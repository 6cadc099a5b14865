// The change layer's cost at the worst list (1500 positions, 30 + 30 lines, 255-byte texts):
//  - a sale stored with its refresh, through the command and its change layer with the recovery store kept,
//    against the table operation and the same refresh without the layer;
//  - a new month with its undo record against the new month alone;
//  - the resident memory with the worst list opened and an empty history, with the layer and its recovery
//    writer against without them (printed before the ratios).
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "bench/WidgetBench.h"
#include "changes/ListChanges.h"
#include "changes/RecoveryWriter.h"
#include "ledger/MainView.h"
#include "listfile/ListFile.h"
#include "sales/SalesCommands.h"
#include "sales/SalesOps.h"
#include "toolkit/SpinEdit.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

namespace {

void BM_SaleWithRefresh(benchmark::State& state) {
    const bool layer = state.range(0) != 0;
    QTemporaryDir folder;
    MirvalApp app;
    if (layer) {
        app.KeepRecovery(folder.path());
    }
    FillWorst(app.table);
    TForm1& form = *app.Form1;
    form.show();
    form.view->RefreshList();
    form.view->RefreshCurrent();
    QApplication::processEvents();
    int32_t value = 0;
    for (auto _ : state) {
        value = value == 1 ? 2 : 1;
        if (layer) {
            form.CKol->SetValue(value);
            form.sales->BitBtn2Click();
        } else {
            benchmark::DoNotOptimize(StoreSale(app.table, form.view->CurrentIndex(), form.view->CurrentDay(), value));
            form.view->RefreshList();
            form.view->RefreshCurrent();
        }
        QApplication::processEvents();
    }
    if (layer) {
        app.recoveryWriter->Flush();
    }
}
BENCHMARK(BM_SaleWithRefresh)->ArgName("layer")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A fixed count of passes: refilling the list between them takes far longer than a pass.
// Each pass starts from the worst list just written, as the sales benchmark's new month does; the layer's pass
// begins a history of its own, which goes (with the storage it kept) outside the timing. undo:1 is a new month
// as the first change after an open, with nothing made ready; undo:2 the same as the command runs it, its
// storage made ready while its question is read; undo:3 one after a sale, a moment later, as at the end of a
// month of work.
void BM_NewMonth(benchmark::State& state) {
    const bool undoRecord = state.range(0) != 0;
    GoodsTable table;
    for (auto _ : state) {
        state.PauseTiming();
        FillWorst(table);
        auto changes = std::make_unique<ListChanges>(table);
        if (state.range(0) == 2) {
            changes->ReadyForNewMonth();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (state.range(0) == 3) {
            benchmark::DoNotOptimize(changes->StoreSale(0, 1, 7));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        state.ResumeTiming();
        if (undoRecord) {
            benchmark::DoNotOptimize(changes->StartNewMonth());
        } else {
            benchmark::DoNotOptimize(StartNewMonth(table));
        }
        benchmark::DoNotOptimize(table[kMaxItems - 1].monthStart);
        state.PauseTiming();
        changes.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewMonth)
    ->ArgName("undo")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(60)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

const BenchRatio kRatios[] = {
    {"sale with refresh, change layer vs without", "BM_SaleWithRefresh/layer:1", "BM_SaleWithRefresh/layer:0", 1.1},
    {"new month + undo record vs alone, first change, nothing ready", "BM_NewMonth/undo:1/iterations:60",
     "BM_NewMonth/undo:0/iterations:60"},
    {"new month + undo record vs alone, as the command runs it", "BM_NewMonth/undo:2/iterations:60",
     "BM_NewMonth/undo:0/iterations:60", 1.5},
    {"new month + undo record vs alone, after a sale", "BM_NewMonth/undo:3/iterations:60",
     "BM_NewMonth/undo:0/iterations:60", 1.5},
};

long ResidentKb() {
    FILE* status = std::fopen("/proc/self/status", "r");
    long kb = -1;
    char line[256];
    while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kb = std::atol(line + 6);
        }
    }
    if (status != nullptr) {
        std::fclose(status);
    }
    return kb;
}

// In a process of its own: the worst list read from `path` into a table, with or without the layer and its
// writer told of the open as the program tells them; the resident memory then.
long ResidentWithList(const char* path, bool layer) {
    int pipe_[2];
    if (pipe(pipe_) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_[0]);
        QTemporaryDir folder;
        auto table = std::make_unique<GoodsTable>();
        std::unique_ptr<ListChanges> changes;
        std::unique_ptr<RecoveryWriter> writer;
        if (layer) {
            changes = std::make_unique<ListChanges>(*table);
            writer = std::make_unique<RecoveryWriter>(folder.path());
        }
        if (LoadListFile(QString::fromLocal8Bit(path), *table) != ListError::None) {
            _exit(1);
        }
        if (layer) {
            changes->StartHistory();
            writer->BaseIsFile(QString::fromLocal8Bit(path));
            writer->Flush();
        }
        const long kb = ResidentKb();
        const ssize_t wrote = write(pipe_[1], &kb, sizeof kb);
        _exit(wrote == sizeof kb ? 0 : 1);
    }
    close(pipe_[1]);
    long kb = -1;
    if (read(pipe_[0], &kb, sizeof kb) != sizeof kb) {
        kb = -1;
    }
    close(pipe_[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return kb;
}

void PrintResidentMemory() {
    QTemporaryDir folder;
    const QString path = folder.filePath("worst.zmb");
    {
        GoodsTable worst;
        FillWorst(worst);
        if (SaveListFile(path, worst) != ListError::None) {
            return;
        }
    }
    const QByteArray name = path.toLocal8Bit();
    const long without = ResidentWithList(name.constData(), false);
    const long with = ResidentWithList(name.constData(), true);
    std::printf("Resident memory, worst list opened, empty history: %.1f MB with the change layer and its recovery "
                "writer, %.1f MB without: %+.2f MB (goal <= +1 MB: %s)\n\n",
                with / 1024.0, without / 1024.0, (with - without) / 1024.0, with - without <= 1024 ? "met" : "missed");
}

} // namespace

int main(int argc, char* argv[]) {
    PrintResidentMemory();
    return RunWidgetBenchmarks(argc, argv, kRatios);
}
