#pragma once

#include "ledger/GoodsTable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What an invoice operation did; everything but Done leaves the table as it was.
enum class [[nodiscard]] LineStatus{
    Done,
    // The index names no position in use.
    NoPosition,
    // The index names no line in use of that kind.
    NoLine,
    // The position already holds 30 lines of that kind.
    Full,
};

// Whether line k of `kind` is in use, and whether another line of `kind` fits: what decides
// whether an invoice command opens its window.
bool HasLine(const zemb& item, LineKind kind, int k);
bool HasRoom(const zemb& item, LineKind kind);
// The same as statuses, for the checks before a command's window opens: NoPosition when `position` is no position
// in use, Full when it holds 30 lines of `kind`; NoLine when line k of `kind` is not in use.
LineStatus CheckRoom(const GoodsTable& table, int position, LineKind kind);
LineStatus CheckLine(const zemb& item, LineKind kind, int k);

// Appends a line of `kind` after the lines in use, with kNoNumber and kNoNote ("Без номера" and "Нет") in place
// of an empty number and note: the one place a typed line becomes a stored one. `stored` receives the line as
// stored.
LineStatus AppendLine(zemb& item, LineKind kind, const nakladnye& typed, nakladnye* stored = nullptr);

// Removes line k of `kind`, moving the lines after it up one place and emptying the line freed.
LineStatus RemoveLine(zemb& item, LineKind kind, int k);

// Stores `edited` in line k of `kind` of position `position`, texts as they stand. With
// `wholeList`, every line of that kind in the list whose number equals the line's old number
// byte for byte then takes the new number and note; each keeps its own quantity.
LineStatus EditLine(GoodsTable& table, int position, LineKind kind, int k, const nakladnye& edited, bool wholeList);

// One row of an invoice report: a line of the invoice, found in `position`.
struct ReportRow {
    int position = 0;
    int32_t quantity = 0;
};

// The lines of `kind` across the list whose number equals `number` byte for byte, in list order
// and, within a position, in line order.
std::vector<ReportRow> InvoiceReport(const GoodsTable& table, LineKind kind, std::string_view number);
// The total of the report's quantity column, in 64 bits: 45,000 lines of 32-bit quantities may exceed 32.
int64_t QuantityTotal(const std::vector<ReportRow>& rows);
