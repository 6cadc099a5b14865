// The spreadsheet commands at the worst case, each against the least the same work costs:
//  - exporting the largest list as CSV (encoding, then the safe write: temporary file, checks, sync, rename)
//    against one write of the same bytes into a new file, synced with its folder (what a new file needs to be on
//    disk; the export puts a new file in place each time);
//  - importing the export of that list back (1500 rows, every day filled) up to the preview filled and ready to
//    show, against reading the file and cutting it into its fields with a plain split loop.
#include "bench/WidgetBench.h"
#include "changes/ListChanges.h"
#include "listfile/CsvImport.h"
#include "listfile/ListCsv.h"
#include "listfile/ListFile.h"
#include "listfile/TFImportCsv.h"
#include "toolkit/StringGrid.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Sample {
    GoodsTable table;
    QByteArray csv;
    QString exportPath;
    QString plainPath;
    QString importPath;
};

Sample& Worst() {
    static std::unique_ptr<Sample> sample;
    if (!sample) {
        sample = std::make_unique<Sample>();
        FillWorst(sample->table);
        sample->csv = EncodeListCsv(sample->table, CsvForm::Excel);
        sample->exportPath = ScratchFolder().filePath("export.csv");
        sample->plainPath = ScratchFolder().filePath("plain.csv");
        sample->importPath = ScratchFolder().filePath("import.csv");
        QFile file(sample->importPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(sample->csv) != sample->csv.size() || !file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(sample->importPath));
            std::exit(1);
        }
    }
    return *sample;
}

void BM_ExportCsv(benchmark::State& state) {
    Sample& sample = Worst();
    for (auto _ : state) {
        if (SaveListCsv(sample.exportPath, sample.table, CsvForm::Excel) != ListError::None) {
            return state.SkipWithError("export failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * sample.csv.size());
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

// The safe write alone, of bytes already encoded.
void BM_SafeWriteCsv(benchmark::State& state) {
    Sample& sample = Worst();
    for (auto _ : state) {
        if (SaveFileSafely(sample.exportPath, sample.csv) != ListError::None) {
            return state.SkipWithError("write failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * sample.csv.size());
}
BENCHMARK(BM_SafeWriteCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EncodeCsv(benchmark::State& state) {
    Sample& sample = Worst();
    for (auto _ : state) {
        QByteArray csv = EncodeListCsv(sample.table, CsvForm::Excel);
        benchmark::DoNotOptimize(csv.data());
    }
    state.SetBytesProcessed(state.iterations() * sample.csv.size());
}
BENCHMARK(BM_EncodeCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes with one write into the file, synced as the export's file is. `fresh`: into a new file, whose
// folder is synced too, as a new file needs to be on disk (the export leaves a new file in the folder each time).
void SyncedWrite(benchmark::State& state, bool fresh) {
    Sample& sample = Worst();
    const QByteArray path = QFile::encodeName(sample.plainPath);
    const QByteArray folder = QFile::encodeName(ScratchFolder().path());
    for (auto _ : state) {
        if (fresh) {
            ::unlink(path.constData());
        }
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written =
            fd >= 0 && ::write(fd, sample.csv.constData(), static_cast<size_t>(sample.csv.size())) == sample.csv.size();
        const bool synced = written && ::fsync(fd) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        bool folderSynced = true;
        if (fresh) {
            const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            folderSynced = dir >= 0 && ::fsync(dir) == 0;
            if (dir >= 0) {
                ::close(dir);
            }
        }
        if (!synced || !folderSynced) {
            return state.SkipWithError("write failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * sample.csv.size());
}

void BM_WriteCsvNewFile(benchmark::State& state) {
    SyncedWrite(state, true);
}
BENCHMARK(BM_WriteCsvNewFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteCsvSynced(benchmark::State& state) {
    SyncedWrite(state, false);
}
BENCHMARK(BM_WriteCsvSynced)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole import up to the preview the user looks at: the file read, every row judged, the window filled.
void BM_ImportCsv(benchmark::State& state) {
    Sample& sample = Worst();
    TFImportCsv preview;
    for (auto _ : state) {
        const CsvImport import = ReadCsvImport(sample.importPath, kMaxItems);
        if (import.adding != kMaxItems) {
            return state.SkipWithError("rows refused");
        }
        preview.Fill(sample.importPath, import);
        benchmark::DoNotOptimize(preview.SStroki->RowCount());
        preview.Clear();
    }
    state.SetBytesProcessed(state.iterations() * sample.csv.size());
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Добавить" after the preview: the 1500 rows appended to an empty list as one change (taken back again, untimed).
void BM_ImportAdd(benchmark::State& state) {
    Sample& sample = Worst();
    const CsvImport import = ReadCsvImport(sample.importPath, kMaxItems);
    auto table = std::make_unique<GoodsTable>();
    ListChanges changes(*table);
    for (auto _ : state) {
        if (changes.AppendPositions(ImportedPositions(import)) != AddStatus::Added) {
            return state.SkipWithError("refused");
        }
        state.PauseTiming();
        changes.Undo();
        changes.StartHistory();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportAdd)->Unit(benchmark::kMillisecond)->UseRealTime();

// The least an import can do: read the file, cut it at each line end and separator, keep each name's bytes and
// turn each figure into a number. No quotes, no code pages, no checks.
void BM_SplitCsv(benchmark::State& state) {
    Sample& sample = Worst();
    struct Row {
        std::string name;
        std::array<int32_t, 40> figures{};
        int count = 0;
    };
    for (auto _ : state) {
        QFile file(sample.importPath);
        if (!file.open(QIODevice::ReadOnly)) {
            return state.SkipWithError("cannot open");
        }
        const QByteArray bytes = file.readAll();
        std::vector<Row> rows;
        rows.reserve(kMaxItems + 1);
        const char* at = bytes.constData();
        const char* end = at + bytes.size();
        while (at < end) {
            const char* lineEnd = std::find(at, end, '\n');
            Row& row = rows.emplace_back();
            int field = 0;
            while (at < lineEnd) {
                const char* fieldEnd = std::find(at, lineEnd, ';');
                if (field == 1) {
                    row.name.assign(at, fieldEnd);
                } else if (row.count < static_cast<int>(row.figures.size())) {
                    std::from_chars(at, fieldEnd, row.figures[static_cast<size_t>(row.count++)]);
                }
                ++field;
                at = fieldEnd + (fieldEnd < lineEnd ? 1 : 0);
            }
            at = lineEnd + 1;
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(state.iterations() * sample.csv.size());
}
BENCHMARK(BM_SplitCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

const BenchRatio kRatios[] = {
    {"worst: export vs one write of the same bytes into a new file", "BM_ExportCsv", "BM_WriteCsvNewFile", 1.5},
    {"worst: export vs one synced write over the same file", "BM_ExportCsv", "BM_WriteCsvSynced"},
    {"worst: encode alone vs one write into a new file", "BM_EncodeCsv", "BM_WriteCsvNewFile"},
    {"worst: safe write alone vs one write into a new file", "BM_SafeWriteCsv", "BM_WriteCsvNewFile"},
    {"1500 rows, 31 days: import with its preview vs a plain split loop", "BM_ImportCsv", "BM_SplitCsv", 3.0},
};

} // namespace

int main(int argc, char* argv[]) {
    return RunWidgetBenchmarks(argc, argv, kRatios);
}
