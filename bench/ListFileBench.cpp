// Reading and writing list files, each against the plain file operation on the same bytes: opening against
// a cat-like read of the file, saving against a synced plain write of the same bytes.
#include "bench/BenchSupport.h"
#include "listfile/ListCodec.h"
#include "listfile/ListFile.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

enum class Kind { Worst, Typical };

struct Sample {
    GoodsTable table;
    QByteArray bytes;
    QString listPath;
    QString plainPath;
};

Sample& SampleOf(Kind kind) {
    static std::map<Kind, std::unique_ptr<Sample>> samples;
    std::unique_ptr<Sample>& sample = samples[kind];
    if (!sample) {
        sample = std::make_unique<Sample>();
        if (kind == Kind::Worst) {
            FillWorst(sample->table);
        } else {
            FillTypical(sample->table);
        }
        sample->bytes = EncodeList(sample->table).bytes;
        const QString name = kind == Kind::Worst ? "worst" : "typical";
        sample->listPath = ScratchFolder().filePath(name + ".zmb");
        sample->plainPath = ScratchFolder().filePath(name + "-plain.zmb");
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

// What `cat FILE > /dev/null` does: a loop of reads through one 128 KiB buffer, nothing kept.
void BM_CatFile(benchmark::State& state, Kind kind) {
    const Sample& sample = SampleOf(kind);
    const QByteArray path = QFile::encodeName(sample.listPath);
    std::vector<char> chunk(128 * 1024);
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return Fail(state, "cannot open");
        }
        ssize_t got = 0;
        while ((got = ::read(fd, chunk.data(), chunk.size())) > 0) {
            benchmark::DoNotOptimize(chunk.data());
        }
        ::close(fd);
        if (got < 0) {
            return Fail(state, "cannot read");
        }
    }
    state.SetBytesProcessed(state.iterations() * sample.bytes.size());
}

// The whole file read into fresh memory, as a reader that keeps the bytes must.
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

// The plain write, with or without the sync to disk that every safe save ends with
// (with it, what `dd bs=1M conv=fdatasync` of the same bytes does).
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

// Opening the list again over itself: the whole file is checked before the list in use is touched, then read.
void BM_LoadOverItself(benchmark::State& state, Kind kind) {
    const Sample& sample = SampleOf(kind);
    GoodsTable buffer;
    if (LoadListFile(sample.listPath, buffer) != ListError::None) {
        return Fail(state, "refused");
    }
    for (auto _ : state) {
        if (LoadListFile(sample.listPath, buffer) != ListError::None) {
            return Fail(state, "refused");
        }
        benchmark::DoNotOptimize(buffer.items.get());
    }
    state.SetBytesProcessed(state.iterations() * sample.bytes.size());
}

#define LIST_BENCH(fn)                                                                                                 \
    BENCHMARK_CAPTURE(fn, worst, Kind::Worst)->Unit(benchmark::kMillisecond)->UseRealTime();                           \
    BENCHMARK_CAPTURE(fn, typical, Kind::Typical)->Unit(benchmark::kMicrosecond)->UseRealTime()

LIST_BENCH(BM_CatFile);
LIST_BENCH(BM_ReadFile);
LIST_BENCH(BM_Decode);
LIST_BENCH(BM_Load);
LIST_BENCH(BM_LoadOverItself);
LIST_BENCH(BM_Encode);
LIST_BENCH(BM_WriteFile);
LIST_BENCH(BM_WriteFileSynced);
LIST_BENCH(BM_Save);

// The open command's goal is against the cat-like read, the save's against the synced plain write, both for the
// largest list; a typical list's figures are dominated by the fixed cost of opening and renaming files.
const BenchRatio kRatios[] = {
    {"worst: open (read + decode) vs cat", "BM_Load/worst", "BM_CatFile/worst", 3.0},
    {"worst: open over itself (check + read + decode) vs cat", "BM_LoadOverItself/worst", "BM_CatFile/worst", 3.0},
    {"worst: decode alone vs cat", "BM_Decode/worst", "BM_CatFile/worst"},
    {"worst: read into memory vs cat", "BM_ReadFile/worst", "BM_CatFile/worst"},
    {"worst: save vs synced plain write", "BM_Save/worst", "BM_WriteFileSynced/worst", 1.2},
    {"worst: encode vs plain write without sync", "BM_Encode/worst", "BM_WriteFile/worst"},
    {"typical: open (read + decode) vs cat", "BM_Load/typical", "BM_CatFile/typical"},
    {"typical: save vs synced plain write", "BM_Save/typical", "BM_WriteFileSynced/typical"},
};

} // namespace

int main(int argc, char* argv[]) {
    return RunBenchmarks(argc, argv, kRatios);
}
