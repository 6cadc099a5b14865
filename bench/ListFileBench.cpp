// Reading and writing list files, each against the plain file operation on the same bytes:
// decoding against reading the file into memory, encoding and saving against writing the file.
#include "listfile/ListCodec.h"
#include "listfile/ListFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

enum class Kind { Worst, Typical };

// 1500 positions, every line in use, every text 255 bytes: the largest file there is.
void FillWorst(GoodsTable& table) {
    table.itemCount = kMaxItems;
    for (int i = 0; i < kMaxItems; ++i) {
        zemb& item = table[i];
        item.name = std::string(255, static_cast<char>(0xC0 + i % 64));
        for (int d = 0; d < kDays; ++d) {
            item.sales[d] = i - d;
        }
        item.monthStart = i;
        for (int j = 0; j < kMaxLines; ++j) {
            item.receipts[j] = {std::string(255, 'R'), j, std::string(255, 'n')};
            item.dispatches[j] = {std::string(255, 'D'), -j, std::string(255, 'm')};
        }
        item.receiptCount = kMaxLines;
        item.dispatchCount = kMaxLines;
    }
}

// A shop's month: 100 positions with short names, a few sales, a few invoice lines, some notes.
void FillTypical(GoodsTable& table) {
    table.itemCount = 100;
    for (int i = 0; i < table.itemCount; ++i) {
        zemb& item = table[i];
        item.name = "\xD2\xEE\xE2\xE0\xF0 \xB9" + std::to_string(i) + " \xEA\xF0\xE0\xF1\xED\xFB\xE9";
        for (int d = 0; d < kDays; d += 3) {
            item.sales[d] = (i + d) % 7;
        }
        item.monthStart = 20 + i % 13;
        item.receiptCount = 4;
        item.dispatchCount = 2;
        for (int j = 0; j < 4; ++j) {
            item.receipts[j] = {"\xCD-" + std::to_string(100 + j), 10 + j,
                                j % 2 == 0 ? "" : "\xEE\xF2 \xEF\xEE\xF1\xF2\xE0\xE2\xF9\xE8\xEA\xE0"};
        }
        for (int j = 0; j < 2; ++j) {
            item.dispatches[j] = {"\xCE-" + std::to_string(7 + j), 3, "\xE2\xEE\xE7\xE2\xF0\xE0\xF2"};
        }
    }
}

struct Sample {
    GoodsTable table;
    QByteArray bytes;
    QString listPath;
    QString plainPath;
};

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

Sample& SampleOf(Kind kind) {
    static std::map<Kind, std::unique_ptr<Sample>> samples;
    std::unique_ptr<Sample>& sample = samples[kind];
    if (!sample) {
        sample = std::make_unique<Sample>();
        (kind == Kind::Worst ? FillWorst : FillTypical)(sample->table);
        sample->bytes = EncodeList(sample->table).bytes;
        const QString name = kind == Kind::Worst ? "worst" : "typical";
        sample->listPath = Folder().filePath(name + ".zmb");
        sample->plainPath = Folder().filePath(name + "-plain.zmb");
        if (SaveListFile(sample->listPath, sample->table) != ListError::None) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(sample->listPath));
            std::exit(1);
        }
    }
    return *sample;
}

void Fail(benchmark::State& state, const char* what) {
    state.SkipWithError(what);
}

void BM_ReadFile(benchmark::State& state, Kind kind) {
    const Sample& sample = SampleOf(kind);
    for (auto _ : state) {
        QFile file(sample.listPath);
        if (!file.open(QIODevice::ReadOnly)) {
            return Fail(state, "cannot open");
        }
        QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * sample.bytes.size());
}

// As the open command decodes: into the table kept for reading files, emptied again afterwards.
void BM_Decode(benchmark::State& state, Kind kind) {
    const Sample& sample = SampleOf(kind);
    GoodsTable buffer;
    for (auto _ : state) {
        if (DecodeList(sample.bytes, buffer) != ListError::None) {
            return Fail(state, "refused");
        }
        benchmark::DoNotOptimize(buffer.items.get());
        buffer.Clear();
    }
    state.SetBytesProcessed(state.iterations() * sample.bytes.size());
}

void BM_Load(benchmark::State& state, Kind kind) {
    const Sample& sample = SampleOf(kind);
    GoodsTable buffer;
    for (auto _ : state) {
        if (LoadListFile(sample.listPath, buffer) != ListError::None) {
            return Fail(state, "refused");
        }
        benchmark::DoNotOptimize(buffer.items.get());
        buffer.Clear();
    }
    state.SetBytesProcessed(state.iterations() * sample.bytes.size());
}

void BM_Encode(benchmark::State& state, Kind kind) {
    const Sample& sample = SampleOf(kind);
    for (auto _ : state) {
        EncodedList encoded = EncodeList(sample.table);
        benchmark::DoNotOptimize(encoded.bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * sample.bytes.size());
}

// The plain write, with or without the sync to disk that every safe save ends with.
void PlainWrite(benchmark::State& state, Kind kind, bool sync) {
    const Sample& sample = SampleOf(kind);
    for (auto _ : state) {
        QFile file(sample.plainPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(sample.bytes) != sample.bytes.size() ||
            !file.flush() || (sync && ::fsync(file.handle()) != 0)) {
            return Fail(state, "write failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * sample.bytes.size());
}

void BM_WriteFile(benchmark::State& state, Kind kind) {
    PlainWrite(state, kind, false);
}
void BM_WriteFileSynced(benchmark::State& state, Kind kind) {
    PlainWrite(state, kind, true);
}

void BM_Save(benchmark::State& state, Kind kind) {
    const Sample& sample = SampleOf(kind);
    for (auto _ : state) {
        if (SaveListFile(sample.listPath, sample.table) != ListError::None) {
            return Fail(state, "save failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * sample.bytes.size());
}

#define LIST_BENCH(fn)                                                                                                 \
    BENCHMARK_CAPTURE(fn, worst, Kind::Worst)->Unit(benchmark::kMillisecond)->UseRealTime();                           \
    BENCHMARK_CAPTURE(fn, typical, Kind::Typical)->Unit(benchmark::kMicrosecond)->UseRealTime()

LIST_BENCH(BM_ReadFile);
LIST_BENCH(BM_Decode);
LIST_BENCH(BM_Load);
LIST_BENCH(BM_Encode);
LIST_BENCH(BM_WriteFile);
LIST_BENCH(BM_WriteFileSynced);
LIST_BENCH(BM_Save);

struct Ratio {
    const char* what;
    const char* measured;
    const char* against;
    double goal;
};

const Ratio kRatios[] = {
    {"decode vs plain read", "BM_Decode", "BM_ReadFile", 3.0},
    {"read+decode vs plain read", "BM_Load", "BM_ReadFile", 0},
    {"encode+save vs plain write", "BM_Save", "BM_WriteFile", 1.5},
    {"encode+save vs plain write with sync", "BM_Save", "BM_WriteFileSynced", 0},
};

// Prints each ratio after the runs, from the real time per iteration (the median over repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            // With repetitions the median stands for the benchmark.
            std::string name = run.benchmark_name();
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name != "median") {
                    continue;
                }
                name.resize(name.size() - std::string("_median").size());
            } else if (seconds_.count(name) != 0 && run.repetitions > 1) {
                continue;
            }
            seconds_[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* kind : {"worst", "typical"}) {
            for (const Ratio& ratio : kRatios) {
                const std::string measured = std::string(ratio.measured) + "/" + kind + "/real_time";
                const std::string against = std::string(ratio.against) + "/" + kind + "/real_time";
                if (seconds_.count(measured) == 0 || seconds_.count(against) == 0) {
                    continue;
                }
                const double value = seconds_[measured] / seconds_[against];
                std::printf("%-8s %-40s %6.2fx", kind, ratio.what, value);
                if (ratio.goal > 0) {
                    std::printf("  (goal <= %.1fx: %s)", ratio.goal, value <= ratio.goal ? "met" : "NOT met");
                }
                std::printf("\n");
            }
        }
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
