#pragma once

#include "ledger/GoodsTable.h"

#include <cstdint>
#include <optional>
#include <string>

enum class [[nodiscard]] AddStatus{Added, EmptyName, TableFull};

struct [[nodiscard]] AddResult {
    AddStatus status = AddStatus::Added;
    // The receipt line as stored, when one was made.
    std::optional<nakladnye> receipt;
};

// Whether the table has a free record for a new position: TableFull when it has none, Added otherwise. What
// decides whether the new-position dialog opens.
AddStatus CheckRoom(const GoodsTable& table);

// Appends a position at items[itemCount], with its first receipt line when withReceipt is set (stored as
// AppendLine stores a line). Texts are Windows-1251 bytes as typed. Refuses, writing nothing, an empty name or a
// full table.
AddResult AddPosition(GoodsTable& table, const std::string& name, bool withReceipt, const std::string& number,
                      int32_t quantity, const std::string& note);

enum class [[nodiscard]] PositionStatus{Done, NoPosition};

// Whether k is the index of a position in use: NoPosition when it is not.
PositionStatus CheckPosition(const GoodsTable& table, int k);

// Removes position k: every position behind it moves up one place with all it holds, and the record the
// last one leaves becomes an empty record. Refuses an index that is not a position in use.
PositionStatus DeletePosition(GoodsTable& table, int k);

// Stores a new name (Windows-1251 bytes) and start-of-month quantity into position k; nothing else of it
// changes. Refuses an index that is not a position in use.
PositionStatus UpdatePosition(GoodsTable& table, int k, const std::string& name, int32_t monthStart);
