#pragma once

#include "ledger/GoodsTable.h"

#include <QTemporaryDir>

#include <functional>
#include <span>

// What every benchmark program shares: the lists it measures and the way it reports against its baselines.

// The largest list there is: `count` positions (all of them by default), every line in use, every text 255 bytes.
void FillWorst(GoodsTable& table, int count = kMaxItems);
// A shop's month: 100 positions with short names, a few sales, a few invoice lines, some notes.
void FillTypical(GoodsTable& table);

// A folder of the benchmark process's own for the files it writes, gone when the process ends.
QTemporaryDir& ScratchFolder();
// Kilobytes of this process's /proc/self/status line `field` ("VmRSS", "VmHWM"); -1 when there is none.
long StatusKilobytes(const char* field);
// Lets VmHWM start again from the present resident size.
void ResetPeakMemory();

// One goal: the median real time of `measured` over that of `baseline`. Both are benchmark names as printed,
// without a trailing "/real_time" ("BM_Decode/worst", "BM_Refresh/1500"). A goal of 0 prints the ratio alone.
struct BenchRatio {
    const char* what;
    const char* measured;
    const char* baseline;
    double goal = 0;
};

// The main of a benchmark program. Runs the benchmarks the command line selects (the usual --benchmark_ flags),
// each in a process of its own forked from the same untouched start, so that no figure depends on which
// benchmarks ran before it (freed memory, warm pages, the allocator's thresholds). Then prints every ratio whose
// two benchmarks ran, from the median of the repetitions when there are several. Returns the exit code.
int RunBenchmarks(int argc, char* argv[], std::span<const BenchRatio> ratios);

// The same for window benchmarks (bench/WidgetBench.h builds it on this): `around` runs inside each benchmark's
// process and must call `run` once, with whatever the benchmarks need alive around them.
using BenchProcess = std::function<void(int& argc, char* argv[], const std::function<void()>& run)>;
int RunBenchmarks(int argc, char* argv[], std::span<const BenchRatio> ratios, const BenchProcess& around);
