#include "goods/SortPositions.h"

#include "listfile/ListFile.h"
#include "toolkit/TextCodec.h"

#include <QByteArray>
#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cstddef>
#include <cstring>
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

} // namespace

// Moves every position to its place cycle by cycle, with one record held aside: each record is written once
// and no second table is needed.
void ApplyOrder(GoodsTable& table, std::vector<int> order) {
    const int count = static_cast<int>(order.size());
    zemb held{};
    for (int start = 0; start < count; ++start) {
        if (order[start] == start) {
            continue;
        }
        MoveRecord(held, table[start]);
        int place = start;
        while (order[place] != start) {
            const int from = order[place];
            MoveRecord(table[place], table[from]);
            order[place] = place;
            place = from;
        }
        MoveRecord(table[place], held);
        order[place] = place;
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
