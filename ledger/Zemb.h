#pragma once

#include <array>
#include <cstdint>
#include <string>

// Capacities of the goods table; the list file and every command rely on them.
inline constexpr int kMaxItems = 1500;
inline constexpr int kMaxLines = 30;
inline constexpr int kDays = 31;
// The longest text a list file can hold, in bytes (one Windows-1251 byte per character).
inline constexpr int kMaxTextBytes = 255;

// One invoice line, receipt or dispatch. Texts are Windows-1251 bytes.
struct nakladnye {
    std::string number;
    int32_t quantity = 0;
    std::string note;

    bool operator==(const nakladnye&) const = default;
};

// One goods position. Lines at indexes >= their count are always empty lines.
struct zemb {
    std::string name;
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

// Quantities are summed in 32-bit two's complement: a sum beyond the range wraps.
int32_t WrappingAdd(int32_t a, int32_t b);
int32_t WrappingSub(int32_t a, int32_t b);

// Makes the record an empty record, keeping its strings' storage. Lines beyond the counts are
// empty already, so only the lines in use are emptied.
void MakeEmpty(zemb& item);

int32_t ReceivedTotal(const zemb& item);
int32_t DispatchedTotal(const zemb& item);
int32_t InStock(const zemb& item);
