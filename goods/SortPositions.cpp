#include "goods/SortPositions.h"

#include "listfile/ListFile.h"
#include "toolkit/TextCodec.h"

#include <QByteArray>
#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <numeric>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

// order[i] is the index of the position that sorts into place i.
std::vector<int> SortedOrder(const GoodsTable& table) {
    const int count = table.itemCount();
    // Russian collation on every system: under the C locale a default collator puts ё after я.
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each name is converted and given its sort key once; the comparisons then only compare keys.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        keys.push_back(collator.sortKey(toolkit::FromCp1251(table[i].name)));
    }
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    return order;
}

QByteArray SortFileBytes(const GoodsTable& table, const std::vector<int>& order) {
    qsizetype size = 0;
    for (int i : order) {
        size += static_cast<qsizetype>(table[i].name.size()) + 2;
    }
    QByteArray bytes;
    bytes.reserve(size);
    for (int i : order) {
        bytes.append(table[i].name.data(), static_cast<qsizetype>(table[i].name.size()));
        bytes.append("\r\n", 2);
    }
    return bytes;
}

// A record holds no pointers and needs no destroying: its bytes are the whole of its value, and the bytes of
// another record are a record.
static_assert(std::is_standard_layout_v<zemb> && std::is_trivially_destructible_v<zemb>);

// Puts the position `from` holds into `to`. A full list moves 47 MB; copied text by text, a record costs 121
// calls that each copy a few hundred bytes, so the parts in use are copied as whole blocks instead: the name,
// figures and receipts in use, then the dispatches in use, then the counts. The lines `to` used beyond those
// of `from` are emptied, so that every line beyond a count stays empty. Nothing beyond the lines in use is
// written, so a list of few lines still takes memory only for the pages it uses.
void MoveRecord(zemb& to, const zemb& from) {
    auto* target = reinterpret_cast<unsigned char*>(&to);
    const auto* source = reinterpret_cast<const unsigned char*>(&from);
    const auto linesBytes = [](int32_t count) { return std::clamp(count, 0, kMaxLines) * sizeof(nakladnye); };
    std::memcpy(target, source, offsetof(zemb, receipts) + linesBytes(from.receiptCount));
    std::memcpy(target + offsetof(zemb, dispatches), source + offsetof(zemb, dispatches),
                linesBytes(from.dispatchCount));
    for (LineKind kind : kLineKinds) {
        const auto [lines, count] = LinesOf(to, kind);
        for (int j = std::clamp(LinesOf(from, kind).count, 0, kMaxLines); j < std::clamp(count, 0, kMaxLines); ++j) {
            MakeEmpty(lines[j]);
        }
    }
    to.receiptCount = from.receiptCount;
    to.dispatchCount = from.dispatchCount;
}

// The order that puts every position back where `order` took it from.
std::vector<int> Inverse(const std::vector<int>& order) {
    std::vector<int> inverse(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        inverse[static_cast<size_t>(order[i])] = static_cast<int>(i);
    }
    return inverse;
}

// A stretch of one cycle of an order: the places cycle[begin] .. cycle[end - 1], each taking the position from
// the place after it in the cycle. The last one takes it from `last`: the place after the stretch, or a copy of
// that place's record made before any record moved.
struct Stretch {
    const std::vector<int>* cycle;
    size_t begin;
    size_t end;
    const zemb* last;
};

void MoveStretch(GoodsTable& table, const Stretch& stretch) {
    const std::vector<int>& cycle = *stretch.cycle;
    for (size_t i = stretch.begin; i + 1 < stretch.end; ++i) {
        MoveRecord(table[cycle[i]], table[cycle[i + 1]]);
    }
    MoveRecord(table[cycle[stretch.end - 1]], *stretch.last);
}

// The cycles of `order`, each from its lowest place: cycle[k + 1] is the place whose position moves to cycle[k].
std::vector<std::vector<int>> Cycles(const std::vector<int>& order) {
    std::vector<std::vector<int>> cycles;
    std::vector<bool> seen(order.size());
    for (size_t start = 0; start < order.size(); ++start) {
        if (seen[start] || order[start] == static_cast<int>(start)) {
            continue;
        }
        std::vector<int>& cycle = cycles.emplace_back();
        for (int place = static_cast<int>(start); !seen[static_cast<size_t>(place)];
             place = order[static_cast<size_t>(place)]) {
            seen[static_cast<size_t>(place)] = true;
            cycle.push_back(place);
        }
    }
    return cycles;
}

// Below this many records to move, a thread costs more than it saves.
constexpr size_t kMovesPerThread = 128;
constexpr size_t kMostThreads = 4;

} // namespace

// Moving a record is copying up to 32 KB, so a full list is bound by how fast one CPU copies memory: the moves
// are shared out among up to four threads, in equal runs of places along the cycles. A cycle cut between two
// runs is cut into stretches, and the record at the head of each stretch is copied aside first, for the stretch
// before it to end with; a cycle within one run is moved by its thread with one record held aside. Each place is
// written once, by one thread, and read only before it is written: no thread waits for another.
void ApplyOrder(GoodsTable& table, const std::vector<int>& order) {
    const std::vector<std::vector<int>> cycles = Cycles(order);
    size_t moves = 0;
    for (const std::vector<int>& cycle : cycles) {
        moves += cycle.size();
    }
    const size_t threads = std::clamp<size_t>(
        std::min<size_t>(moves / kMovesPerThread, std::thread::hardware_concurrency()), 1, kMostThreads);
    // Run r moves the places r * perRun .. (r + 1) * perRun - 1, counted along the cycles one after another.
    const size_t perRun = (moves + threads - 1) / threads;
    std::vector<std::vector<Stretch>> runs(threads);
    // The heads of the stretches cut out of cycles, copied aside before anything moves: one per stretch, and
    // at most two stretches per cut.
    std::vector<std::unique_ptr<zemb>> heads;
    size_t counted = 0;
    for (const std::vector<int>& cycle : cycles) {
        const size_t first = counted / perRun;
        const size_t last = (counted + cycle.size() - 1) / perRun;
        if (first == last) {
            // A whole cycle: its thread holds its head aside when it comes to it.
            runs[first].push_back({&cycle, 0, cycle.size(), nullptr});
        } else {
            // Cut where the runs meet; each stretch ends with a copy of the next stretch's head.
            std::vector<size_t> cuts{0};
            for (size_t run = first + 1; run <= last; ++run) {
                cuts.push_back(run * perRun - counted);
            }
            std::vector<const zemb*> copies;
            for (size_t cut : cuts) {
                heads.push_back(std::make_unique<zemb>());
                MoveRecord(*heads.back(), table[cycle[cut]]);
                copies.push_back(heads.back().get());
            }
            for (size_t k = 0; k < cuts.size(); ++k) {
                const size_t end = k + 1 < cuts.size() ? cuts[k + 1] : cycle.size();
                runs[first + k].push_back({&cycle, cuts[k], end, copies[(k + 1) % cuts.size()]});
            }
        }
        counted += cycle.size();
    }
    const auto move = [&table](const std::vector<Stretch>& run) {
        std::unique_ptr<zemb> aside;
        for (Stretch stretch : run) {
            if (stretch.last == nullptr) {
                if (!aside) {
                    aside = std::make_unique<zemb>();
                }
                MoveRecord(*aside, table[(*stretch.cycle)[0]]);
                stretch.last = aside.get();
            }
            MoveStretch(table, stretch);
        }
    };
    std::vector<std::jthread> helpers;
    size_t done = 1;
    try {
        for (; done < threads; ++done) {
            helpers.emplace_back([&move, &runs, done] { move(runs[done]); });
        }
    } catch (const std::system_error&) {
        // Fewer threads than asked for: the runs no thread took are moved here, as any order of them is right.
    }
    move(runs[0]);
    for (size_t run = done; run < threads; ++run) {
        move(runs[run]);
    }
}

ListError SortPositions(GoodsTable& table, const QString& path, std::vector<int>& order) {
    order = SortedOrder(table);
    const QByteArray bytes = SortFileBytes(table, order);
    // Most of a safe write is waiting for the disk: the records move meanwhile, and go back to where they
    // were when the file could not be written. The write reads only its bytes, never the table.
    ListError written = ListError::None;
    try {
        const std::jthread writer([&written, &path, &bytes] { written = SaveFileSafely(path, bytes); });
        ApplyOrder(table, order);
    } catch (const std::system_error&) {
        // No thread to be had: the file first, then the records.
        written = SaveFileSafely(path, bytes);
        if (IsSaved(written)) {
            ApplyOrder(table, order);
        }
        return IsSaved(written) ? ListError::None : written;
    }
    // Once the file is in place the list keeps its order, even when the folder could not be synced after.
    if (!IsSaved(written)) {
        ApplyOrder(table, Inverse(order));
        return written;
    }
    return ListError::None;
}

ListError SortPositions(GoodsTable& table, const QString& path) {
    std::vector<int> order;
    return SortPositions(table, path, order);
}
