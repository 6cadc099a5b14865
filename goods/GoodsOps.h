#pragma once

#include "ledger/GoodsTable.h"

#include <cstdint>
#include <optional>
#include <string>

// Stored in place of an empty invoice number and an empty note (Windows-1251 bytes).
extern const std::string kNoNumber;
extern const std::string kNoNote;

enum class AddStatus { Added, EmptyName, TableFull };

struct AddResult {
    AddStatus status = AddStatus::Added;
    // The receipt line as stored, when one was made.
    std::optional<nakladnye> receipt;
};

// Appends a position at items[itemCount], with its first receipt line when withReceipt is set.
// Texts are Windows-1251 bytes as typed. Refuses, writing nothing, an empty name or a full table.
AddResult AddPosition(GoodsTable& table, const std::string& name, bool withReceipt, const std::string& number,
                      int32_t quantity, const std::string& note);
