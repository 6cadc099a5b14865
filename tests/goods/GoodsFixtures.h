#pragma once

#include "ledger/GoodsTable.h"

#include <string>
#include <vector>

// Positions for the goods list's core tests.

// A position whose every field tells it apart from the others: name, sales, opening quantity and
// `lines` receipt and dispatch lines.
inline zemb Distinct(const std::string& name, int seed, int lines) {
    zemb item;
    item.name = name;
    for (int d = 0; d < kDays; ++d) {
        item.sales[d] = seed * 100 + d;
    }
    item.monthStart = -seed;
    for (int j = 0; j < lines; ++j) {
        item.receipts[j] = {name + "-R" + std::to_string(j), seed + j, "note " + std::to_string(j)};
        item.dispatches[j] = {name + "-D" + std::to_string(j), -j, std::string(255, static_cast<char>('a' + j))};
    }
    item.receiptCount = lines;
    item.dispatchCount = lines;
    return item;
}

inline std::vector<std::string> Names(const GoodsTable& table) {
    std::vector<std::string> names;
    for (int i = 0; i < table.itemCount(); ++i) {
        names.emplace_back(table[i].name);
    }
    return names;
}
