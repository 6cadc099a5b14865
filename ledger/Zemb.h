#pragma once

#include "ledger/ShortText.h"

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

// Capacities of the goods table; the list file and every command rely on them.
inline constexpr int kMaxItems = 1500;
inline constexpr int kMaxLines = 30;
inline constexpr int kDays = 31;

// Stored in place of an empty invoice number and an empty note (Windows-1251 bytes for "Без номера" and "Нет").
extern const std::string kNoNumber;
extern const std::string kNoNote;

// One invoice line, receipt or dispatch. Texts are Windows-1251 bytes.
struct nakladnye {
    ShortText number;
    int32_t quantity = 0;
    ShortText note;

    bool operator==(const nakladnye&) const = default;
};

// One goods position. Lines at indexes >= their count are always empty lines.
// Its texts are held in place, so a record is one block of about 31 KB and the table one allocation.
struct zemb {
    ShortText name;
    std::array<int32_t, kDays> sales{};
    int32_t monthStart = 0;
    std::array<nakladnye, kMaxLines> receipts;
    std::array<nakladnye, kMaxLines> dispatches;
    int32_t receiptCount = 0;
    int32_t dispatchCount = 0;

    int32_t SoldTotal() const;
    void ClearSales();
    bool IsEmpty() const;

    bool operator==(const zemb&) const = default;
};

// The two kinds of invoice line. They differ only in which array and count of a position they use.
enum class LineKind { Receipt, Dispatch };
inline constexpr LineKind kLineKinds[] = {LineKind::Receipt, LineKind::Dispatch};

// A position's lines of one kind and their count; const when the position is.
template <class Record> struct KindLines {
    decltype((std::declval<Record&>().receipts)) lines;
    decltype((std::declval<Record&>().receiptCount)) count;
};

template <class Record>
requires std::is_same_v<std::remove_const_t<Record>, zemb> KindLines<Record> LinesOf(Record& item, LineKind kind) {
    if (kind == LineKind::Receipt) {
        return {item.receipts, item.receiptCount};
    }
    return {item.dispatches, item.dispatchCount};
}

// Quantities are summed in 32-bit two's complement: a sum beyond the range wraps.
int32_t WrappingAdd(int32_t a, int32_t b);
int32_t WrappingSub(int32_t a, int32_t b);

void MakeEmpty(nakladnye& line);
// Makes the record an empty record. Lines beyond the counts are empty already, so only the lines in use
// are emptied.
void MakeEmpty(zemb& item);

// The sum of the quantities of the lines of `kind` in use.
int32_t LinesTotal(const zemb& item, LineKind kind);
int32_t ReceivedTotal(const zemb& item);
int32_t DispatchedTotal(const zemb& item);
int32_t InStock(const zemb& item);
