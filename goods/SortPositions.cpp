#include "goods/SortPositions.h"

#include "listfile/ListFile.h"
#include "toolkit/TextCodec.h"

#include <QByteArray>
#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>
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

} // namespace

// Moves every position to its place cycle by cycle, with one record held aside: each record is written once
// and no second table is needed.
void ApplyOrder(GoodsTable& table, std::vector<int> order) {
    const int count = static_cast<int>(order.size());
    for (int start = 0; start < count; ++start) {
        if (order[start] == start) {
            continue;
        }
        zemb held = table[start];
        int place = start;
        while (order[place] != start) {
            const int from = order[place];
            table[place] = table[from];
            order[place] = place;
            place = from;
        }
        table[place] = held;
        order[place] = place;
    }
}

ListError SortPositions(GoodsTable& table, const QString& path, std::vector<int>& order) {
    order = SortedOrder(table);
    if (const ListError error = SaveFileSafely(path, SortFileBytes(table, order)); error != ListError::None) {
        return error;
    }
    ApplyOrder(table, order);
    return ListError::None;
}

ListError SortPositions(GoodsTable& table, const QString& path) {
    std::vector<int> order;
    return SortPositions(table, path, order);
}
