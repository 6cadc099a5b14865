/*
 * Fills goods tables with two kinds of test data and runs each selected benchmark in a forked
 * process. RunBenchmarks first has a child list the selected names, then forks one child per name.
 * Each child prints its console rows itself and sends its timing back through a pipe as text,
 * which the parent gathers into a map to print ratios. The parent itself initialises the benchmark
 * library only for a plain listing or help request, so each child starts from the same state. The
 * last functions give benchmarks a temporary folder and readings of process memory.
 */
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

void FillWorst(GoodsTable& table, int count) {
    table.Clear();
    for (int i = 0; i < count; ++i) {
        zemb& item = table[i];
        // The remainder keeps the byte within 0xC0 to 0xFF: item 70 gets 0xC6. Names repeat every
        // 64 items, so they are not unique keys.
        item.name = std::string(kMaxTextBytes, static_cast<char>(0xC0 + i % 64));
        for (int d = 0; d < kDays; ++d) {
            // Goes below zero once the day index passes the item index: item 2 on day 5 holds -3.
            item.sales[d] = i - d;
        }
        item.monthStart = i;
        for (int j = 0; j < kMaxLines; ++j) {
            item.receipts[j] = {std::string(kMaxTextBytes, 'R'), j + 1, std::string(kMaxTextBytes, 'n')};
            item.dispatches[j] = {std::string(kMaxTextBytes, 'D'), -j, std::string(kMaxTextBytes, 'm')};
        }
        item.receiptCount = kMaxLines;
        item.dispatchCount = kMaxLines;
    }
    table.SetItemCount(count);
}

void FillTypical(GoodsTable& table) {
    table.Clear();
    table.SetItemCount(100);
    // The bound is read from the table, so SetItemCount has to come before this loop; with a count
    // of zero nothing would be filled.
    for (int i = 0; i < table.itemCount(); ++i) {
        zemb& item = table[i];
        item.name = "\xD2\xEE\xE2\xE0\xF0 \xB9" + std::to_string(i) + " \xEA\xF0\xE0\xF1\xED\xFB\xE9";
        for (int d = 0; d < kDays; d += 3) {
            // Every third day gets 0 to 6: item 5 on day 3 gets 8 % 7 = 1.
            item.sales[d] = (i + d) % 7;
        }
        item.monthStart = 20 + i % 13;
        item.receiptCount = 4;
        item.dispatchCount = 2;
        // The bounds of this loop and the next must match the receiptCount and dispatchCount set
        // above.
        for (int j = 0; j < 4; ++j) {
            item.receipts[j] = {"\xCD-" + std::to_string(100 + j), 10 + j,
                                j % 2 == 0 ? "" : "\xEE\xF2 \xEF\xEE\xF1\xF2\xE0\xE2\xF9\xE8\xEA\xE0"};
        }
        for (int j = 0; j < 2; ++j) {
            item.dispatches[j] = {"\xCE-" + std::to_string(7 + j), 3, "\xE2\xEE\xE7\xE2\xF0\xE0\xF2"};
        }
    }
}

namespace {

constexpr const char* kRealTimeSuffix = "/real_time";

// Turns "BM_Decode/worst/real_time" into "BM_Decode/worst", the form BenchRatio uses, so that
// PrintRatios can find the figure by name.
std::string ShortName(std::string name) {
    const size_t suffix = std::strlen(kRealTimeSuffix);
    if (name.size() > suffix && name.compare(name.size() - suffix, suffix, kRealTimeSuffix) == 0) {
        name.resize(name.size() - suffix);
    }
    return name;
}

// The library's filter is a regular expression that may match anywhere in a name. Without the
// anchors "BM_Refresh/1500" would also select "BM_Refresh/15000", and without the escapes
// punctuation in a name would act as an operator.
std::string ExactPattern(const std::string& name) {
    std::string pattern = "^";
    for (char c : name) {
        if (std::strchr(".^$|()[]*+?{}\\", c) != nullptr) {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern + "$";
}

// The command line with a few flags added; the last of a repeated flag wins.
class Arguments {
public:
    Arguments(int argc, char* argv[], std::vector<std::string> extra) {
        for (int a = 0; a < argc; ++a) {
            texts_.emplace_back(argv[a]);
        }
        texts_.insert(texts_.end(), extra.begin(), extra.end());
        // Pointers are taken only after the last string is in place, because a growing vector
        // moves its strings and would leave earlier pointers dangling. A copy of this object would
        // likewise point into the original's texts.
        for (std::string& text : texts_) {
            pointers_.push_back(text.data());
        }
        // The closing null follows the argv convention and is not counted in argc_.
        pointers_.push_back(nullptr);
        argc_ = static_cast<int>(texts_.size());
    }
    // A reference, because benchmark::Initialize removes the flags it recognises and lowers the
    // count.
    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
    int argc_ = 0;
};

// Prints a benchmark's runs as the console does, all in one table across the processes, and hands its
// figure (the median of the repetitions, or the single run) to the parent.
class ChildReporter : public benchmark::ConsoleReporter {
public:
    ChildReporter(FILE* figures, bool first, size_t ownName, size_t longestName)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None), figures_(figures), first_(first),
          ownName_(ownName), longestName_(longestName) {}

    bool ReportContext(const Context& context) override {
        Context wide = context;
        // The library sized the column for this child's one benchmark. Swapping its own name
        // length for the longest lines up all the children's rows: a width of 12 for a 12-letter
        // name becomes 20 when the longest has 20.
        wide.name_field_width = context.name_field_width - ownName_ + longestName_;
        if (first_) {
            return ConsoleReporter::ReportContext(wide);
        }
        name_field_width_ = wide.name_field_width;
        // Makes the base class treat the column header as printed, since the first child has
        // already shown it.
        printed_header_ = true;
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With several repetitions only the median row counts and the single repetitions are
            // passed over; without repetitions the one run is the figure.
            const bool figure =
                run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : run.repetitions <= 1;
            if (figure && !run.error_occurred && run.iterations > 0) {
                // The accumulated time covers all iterations: 0.5 s over 1000 iterations gives
                // 0.0005 s. The check above keeps the divisor from being zero.
                const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
                // RunBenchmarks reads this back as a number and then a word, so the order matters
                // and the name must hold no spaces.
                std::fprintf(figures_, "%.12g %s\n", seconds, ShortName(run.run_name.str()).c_str());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    FILE* figures_;
    bool first_;
    size_t ownName_;
    size_t longestName_;
};

void FlushAll() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

// Forks and runs `child` in the new process, handing it the writing end of a pipe (its standard output itself
// when `pipeStdout` is set); collects what came through the pipe. False when the child failed.
bool RunChild(const std::function<int(FILE* pipe)>& child, std::string& received, bool pipeStdout) {
    int fds[2];
    if (::pipe(fds) != 0) {
        std::perror("pipe");
        return false;
    }
    // Text still buffered at the fork would be copied into the child and printed twice.
    FlushAll();
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        if (pipeStdout) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[1]);
            fds[1] = STDOUT_FILENO;
        }
        // Without pipeStdout the child's standard output stays the parent's, so its table reaches
        // the console while only the figures go through the pipe.
        FILE* out = pipeStdout ? stdout : ::fdopen(fds[1], "w");
        const int code = child(out);
        FlushAll();
        // A normal exit, so the child's own temporary files and windows go with it.
        std::exit(code);
    }
    ::close(fds[1]);
    char chunk[4096];
    ssize_t got = 0;
    // Ends when the last writing end closes, which is why the parent closes its own first. Reading
    // comes before waitpid because a child blocked on a full pipe would never exit.
    while ((got = ::read(fds[0], chunk, sizeof chunk)) > 0) {
        received.append(chunk, static_cast<size_t>(got));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            std::perror("waitpid");
            return false;
        }
    }
    // A child killed by a signal counts as failed, as does a nonzero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool AskedForListOrHelp(int argc, char* argv[]) {
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--help" || arg.rfind("--benchmark_list_tests", 0) == 0) {
            return true;
        }
    }
    return false;
}

void PrintRatios(std::span<const BenchRatio> ratios, const std::map<std::string, double>& seconds) {
    bool header = false;
    for (const BenchRatio& ratio : ratios) {
        const auto measured = seconds.find(ratio.measured);
        const auto baseline = seconds.find(ratio.baseline);
        // A ratio is left out when the filter skipped either benchmark or it gave no figure; a
        // baseline of zero cannot be divided by.
        if (measured == seconds.end() || baseline == seconds.end() || baseline->second <= 0) {
            continue;
        }
        if (!header) {
            std::printf("\nRatios (median real time per iteration, each benchmark in its own process):\n");
            header = true;
        }
        const double value = measured->second / baseline->second;
        std::printf("  %-48s %7.2fx  %s / %s", ratio.what, value, ratio.measured, ratio.baseline);
        if (ratio.goal > 0) {
            // The unrounded value is compared: 2.004 against a goal of 2 prints as 2.00x but is
            // NOT met.
            std::printf("  (goal <= %.1fx: %s)", ratio.goal, value <= ratio.goal ? "met" : "NOT met");
        }
        std::printf("\n");
    }
}

} // namespace

int RunBenchmarks(int argc, char* argv[], std::span<const BenchRatio> ratios) {
    return RunBenchmarks(argc, argv, ratios, [](int&, char*[], const std::function<void()>& run) { run(); });
}

int RunBenchmarks(int argc, char* argv[], std::span<const BenchRatio> ratios, const BenchProcess& around) {
    if (AskedForListOrHelp(argc, argv)) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    // The names the command line selects, listed by a child so that this process stays untouched.
    std::string listing;
    const bool listed = RunChild(
        [&](FILE*) {
            Arguments args(argc, argv, {"--benchmark_list_tests=true"});
            benchmark::Initialize(&args.argc(), args.argv());
            // An unknown flag fails the listing child, so RunBenchmarks returns 1 before anything
            // is measured.
            if (benchmark::ReportUnrecognizedArguments(args.argc(), args.argv())) {
                return 1;
            }
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            return 0;
        },
        listing, true);
    if (!listed) {
        return 1;
    }
    std::vector<std::string> names;
    std::istringstream lines(listing);
    for (std::string name; std::getline(lines, name);) {
        if (!name.empty()) {
            names.push_back(name);
        }
    }
    size_t longest = 0;
    for (const std::string& name : names) {
        longest = std::max(longest, name.size());
    }

    std::map<std::string, double> seconds;
    int failures = 0;
    for (size_t n = 0; n < names.size(); ++n) {
        std::string figures;
        const bool ok = RunChild(
            [&](FILE* out) {
                // Added last, this filter overrides the one on the command line, which has already
                // done its work in the listing.
                Arguments args(argc, argv, {"--benchmark_filter=" + ExactPattern(names[n])});
                around(args.argc(), args.argv(), [&] {
                    benchmark::Initialize(&args.argc(), args.argv());
                    // Only the first child prints the context and header.
                    ChildReporter reporter(out, n == 0, names[n].size(), longest);
                    benchmark::RunSpecifiedBenchmarks(&reporter);
                    benchmark::Shutdown();
                });
                return 0;
            },
            figures, false);
        // One failed process does not stop the others, but it makes the final exit code 1. A
        // missed goal does not affect that code.
        if (!ok) {
            std::fprintf(stderr, "%s: the benchmark's process failed\n", names[n].c_str());
            ++failures;
        }
        std::istringstream in(figures);
        double value = 0;
        std::string name;
        while (in >> value >> name) {
            seconds[name] = value;
        }
    }
    PrintRatios(ratios, seconds);
    return failures == 0 ? 0 : 1;
}

// Created at the first call. When that call comes inside a benchmark's child, the folder belongs
// to that child, and std::exit runs the destructor that removes it.
QTemporaryDir& ScratchFolder() {
    static QTemporaryDir folder;
    return folder;
}

long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon makes the whole field name match, not just its beginning.
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) {
            // Parsing skips the leading blanks and stops at the unit, so "VmRSS:   5120 kB" gives
            // 5120.
            return std::stol(line.substr(prefix.size()));
        }
    }
    return -1;
}

void ResetPeakMemory() {
    // The temporary stream closes at the end of the statement, so the write reaches the kernel
    // before the function returns.
    std::ofstream("/proc/self/clear_refs") << "5";
}
