/*
 * Does the arithmetic on goods records and empties them. Sums go through WrappingAdd and
 * WrappingSub, since plain signed overflow would be undefined. LinesOf hands back references to
 * the array and count of the kind asked for, so one loop serves receipts and dispatches alike.
 */
#include "ledger/Zemb.h"

const std::string kNoNumber = "\xC1\xE5\xE7 \xED\xEE\xEC\xE5\xF0\xE0";
const std::string kNoNote = "\xCD\xE5\xF2";

int32_t WrappingAdd(int32_t a, int32_t b) {
    // Unsigned arithmetic wraps by definition; the conversion back is modular since C++20.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t WrappingSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t zemb::SoldTotal() const {
    int32_t sum = 0;
    for (int32_t s : sales) {
        sum = WrappingAdd(sum, s);
    }
    return sum;
}

void zemb::ClearSales() {
    sales.fill(0);
}

bool zemb::IsEmpty() const {
    // The comparison covers the whole line arrays, so text left in a line beyond its count would
    // make the record non-empty.
    static const zemb empty{};
    return *this == empty;
}

int32_t LinesTotal(const zemb& item, LineKind kind) {
    const auto [lines, count] = LinesOf(item, kind);
    int32_t sum = 0;
    for (int32_t j = 0; j < count; ++j) {
        sum = WrappingAdd(sum, lines[j].quantity);
    }
    return sum;
}

void MakeEmpty(nakladnye& line) {
    line.number.clear();
    line.quantity = 0;
    line.note.clear();
}

// Field by field rather than assigning a fresh record, which would write all 31 KB of it.
void MakeEmpty(zemb& item) {
    item.name.clear();
    item.sales.fill(0);
    item.monthStart = 0;
    for (LineKind kind : kLineKinds) {
        auto [lines, count] = LinesOf(item, kind);
        for (int j = 0; j < count; ++j) {
            MakeEmpty(lines[j]);
        }
        // Resets the record's own count through the reference, after the loop that needed it.
        count = 0;
    }
}

int32_t ReceivedTotal(const zemb& item) {
    return LinesTotal(item, LineKind::Receipt);
}

int32_t DispatchedTotal(const zemb& item) {
    return LinesTotal(item, LineKind::Dispatch);
}

int32_t InStock(const zemb& item) {
    // Start 10, received 5, dispatched 3, sold 4 gives 8. An intermediate wrap does no harm if the
    // final result fits in 32 bits.
    int32_t stock = WrappingAdd(item.monthStart, ReceivedTotal(item));
    stock = WrappingSub(stock, DispatchedTotal(item));
    return WrappingSub(stock, item.SoldTotal());
}
