#pragma once

#include "ledger/GoodsTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the day and month operations refuse: they need at least one position in use.
enum class [[nodiscard]] SalesStatus{Done, NoPositions};

// NoPositions when the list is empty: what decides whether a sales or month command asks its question.
SalesStatus CheckPositions(const GoodsTable& table);

// Stores `value` as the sale of position `index` on `day` (1..31), replacing what was there.
SalesStatus StoreSale(GoodsTable& table, int index, int day, int32_t value);

// Sets the sale on `day` of every position in use to 0; nothing else changes.
SalesStatus ClearDay(GoodsTable& table, int day);

// One row of the day report: the position in slot `index` sold `quantity` (never 0) that day.
// The row's number in the report is its place in the list plus 1.
struct DayReportRow {
    int index = 0;
    int32_t quantity = 0;

    bool operator==(const DayReportRow&) const = default;
};

enum class [[nodiscard]] DayReportStatus{Done, NoPositions, NoSales};

struct [[nodiscard]] DayReport {
    DayReportStatus status = DayReportStatus::Done;
    // The positions sold on the day, in list order.
    std::vector<DayReportRow> rows;
};

DayReport MakeDayReport(const GoodsTable& table, int day);
// The total of the report's quantity column, in 64 bits: 1500 rows of 32-bit quantities may exceed 32.
int64_t QuantityTotal(const std::vector<DayReportRow>& rows);

// The slot of the first position in use whose name equals `name` byte for byte.
std::optional<int> FindFirstByName(const GoodsTable& table, const std::string& name);

// Sets the opening quantity of every position in use to 0.
SalesStatus ZeroOpenings(GoodsTable& table);

// Closes the month: every position in use opens with what it has in stock, its sales are cleared
// and its invoice lines emptied and uncounted.
SalesStatus StartNewMonth(GoodsTable& table);
