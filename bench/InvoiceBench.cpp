// Invoice commands at the worst list (1500 positions, 30 + 30 lines each, 255-byte texts, every receipt line
// carrying one number), each against the plain work it cannot avoid, measured in the same program:
//  - the receipt report of that number (45,000 rows: the scan and the grid's fill, up to the moment the window
//    would show) against a plain loop converting the same texts: names from Windows-1251, row numbers and
//    quantities to decimal;
//  - the rename throughout the list against a memcmp scan of the same 45,000 numbers;
//  - a move in the receipts grid, repaint included, against one refresh (RefreshList + RefreshCurrent + repaint);
//  - adding, removing and editing one line, refresh included, against the same refresh.
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "bench/WidgetBench.h"
#include "invoices/InvoiceOps.h"
#include "invoices/TFOtchetNakl.h"
#include "ledger/MainView.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// The program with the worst list, its main window shown and drawn once.
struct Program {
    Program() {
        FillWorst(app.table);
        form.show();
        Refresh();
    }
    void Refresh() {
        form.view->RefreshList();
        form.view->RefreshCurrent();
        form.repaint();
        QApplication::processEvents();
    }
    const ShortText& Number() const { return app.table[0].receipts[0].number; }

    MirvalApp app;
    TForm1& form = *app.Form1;
};

void BM_ConvertReportTexts(benchmark::State& state) {
    Program program;
    const GoodsTable& table = program.app.table;
    for (auto _ : state) {
        int row = 0;
        for (int i = 0; i < table.itemCount(); ++i) {
            const zemb& item = table[i];
            for (int j = 0; j < item.receiptCount; ++j) {
                QString number = QString::number(++row);
                QString name = toolkit::FromCp1251(item.name);
                QString quantity = QString::number(item.receipts[j].quantity);
                benchmark::DoNotOptimize(number.constData());
                benchmark::DoNotOptimize(name.constData());
                benchmark::DoNotOptimize(quantity.constData());
            }
        }
    }
}
BENCHMARK(BM_ConvertReportTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

// As the report command does before it shows the window: the scan, then the window filled.
void BM_Report(benchmark::State& state) {
    Program program;
    TFOtchetNakl& report = *program.app.FOtchetNakl;
    const nakladnye& line = program.app.table[0].receipts[0];
    for (auto _ : state) {
        report.Fill(line.number, line.note, InvoiceReport(program.app.table, LineKind::Receipt, line.number));
    }
    if (report.SOtchet->RowCount() != kMaxItems * kMaxLines + 1) {
        state.SkipWithError("the report lacks rows");
    }
}
BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond)->UseRealTime();

// Compares each of the 45,000 receipt numbers with the invoice's bytes: what any rename must do at least.
void BM_ScanNumbers(benchmark::State& state) {
    Program program;
    const GoodsTable& table = program.app.table;
    const std::string number = program.Number().str();
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < table.itemCount(); ++i) {
            const zemb& item = table[i];
            for (int j = 0; j < item.receiptCount; ++j) {
                const ShortText& other = item.receipts[j].number;
                found += other.size() == number.size() && std::memcmp(other.data(), number.data(), number.size()) == 0;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ScanNumbers)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Применить для всего списка": all 45,000 lines take the new number and note, renamed back and forth.
void BM_RenameThroughoutTheList(benchmark::State& state) {
    Program program;
    GoodsTable& table = program.app.table;
    const std::string names[2] = {program.Number().str(), std::string(kMaxTextBytes, 'S')};
    const std::string note(kMaxTextBytes, 'N');
    int turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        benchmark::DoNotOptimize(EditLine(table, 0, LineKind::Receipt, 0, {names[turn], 1, note}, true));
    }
    benchmark::DoNotOptimize(table[kMaxItems - 1].receipts[kMaxLines - 1].number.data());
}
BENCHMARK(BM_RenameThroughoutTheList)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Refresh(benchmark::State& state) {
    Program program;
    for (auto _ : state) {
        program.Refresh();
    }
}
BENCHMARK(BM_Refresh)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Down and up again between two lines, as the keyboard moves: select-cell, the move, click, then the repaint.
void BM_MoveInReceipts(benchmark::State& state) {
    Program program;
    StringGrid& grid = *program.form.SPostupleniy;
    int row = 1;
    for (auto _ : state) {
        row = 3 - row;
        grid.SetRow(row);
        program.form.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MoveInReceipts)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One line added to the current position (which has room for it), then the refresh; untimed, it goes again
// and the views follow, so that each timed refresh finds the grid one row short, as a real one does.
void BM_AddLine(benchmark::State& state) {
    Program program;
    zemb& item = program.form.view->Current();
    benchmark::DoNotOptimize(RemoveLine(item, LineKind::Receipt, kMaxLines - 1));
    const nakladnye typed{std::string(kMaxTextBytes, 'R'), 5, std::string(kMaxTextBytes, 'n')};
    for (auto _ : state) {
        benchmark::DoNotOptimize(AppendLine(item, LineKind::Receipt, typed));
        program.Refresh();
        state.PauseTiming();
        benchmark::DoNotOptimize(RemoveLine(item, LineKind::Receipt, kMaxLines - 1));
        program.Refresh();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddLine)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The current line removed, then the refresh; untimed, it is put back at the end and the views follow. Every
// line below it moves up a row, so every row of the receipts grid changes.
void BM_RemoveLine(benchmark::State& state) {
    Program program;
    zemb& item = program.form.view->Current();
    const nakladnye first = item.receipts[0];
    for (auto _ : state) {
        benchmark::DoNotOptimize(RemoveLine(item, LineKind::Receipt, 0));
        program.Refresh();
        state.PauseTiming();
        benchmark::DoNotOptimize(AppendLine(item, LineKind::Receipt, first));
        program.Refresh();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveLine)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The current line edited alone, back and forth between two texts, then the refresh.
void BM_EditLine(benchmark::State& state) {
    Program program;
    GoodsTable& table = program.app.table;
    const nakladnye lines[2] = {table[0].receipts[0],
                                {std::string(kMaxTextBytes, 'E'), 7, std::string(kMaxTextBytes, 'e')}};
    int turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        benchmark::DoNotOptimize(
            EditLine(table, program.form.view->CurrentIndex(), LineKind::Receipt, 0, lines[turn], false));
        program.Refresh();
    }
}
BENCHMARK(BM_EditLine)->Unit(benchmark::kMicrosecond)->UseRealTime();

const BenchRatio kRatios[] = {
    {"receipt report (45,000 rows) vs converting its texts", "BM_Report", "BM_ConvertReportTexts", 2.0},
    {"rename throughout the list vs memcmp scan", "BM_RenameThroughoutTheList", "BM_ScanNumbers", 3.0},
    {"move in the receipts grid vs one refresh", "BM_MoveInReceipts", "BM_Refresh", 2.0},
    {"add a line and refresh vs the refresh", "BM_AddLine", "BM_Refresh", 1.5},
    {"remove a line and refresh vs the refresh", "BM_RemoveLine", "BM_Refresh", 1.5},
    {"edit a line and refresh vs the refresh", "BM_EditLine", "BM_Refresh", 1.5},
};

} // namespace

int main(int argc, char* argv[]) {
    return RunWidgetBenchmarks(argc, argv, kRatios);
}
