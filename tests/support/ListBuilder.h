#pragma once

#include "ledger/GoodsTable.h"

#include <cstdint>

// States a list fixture in one line, appending positions after those in use:
//   ListBuilder(table).Position("Хлеб", 10).Receipt("П-1", 5).Dispatch("О-1", 3).Sale(12, 2).Position("Соль");
// Texts are UTF-8 and are stored as the list holds them, in Windows-1251. Lines and sales go to the
// position added last. Going past a capacity of the table fails the test instead of writing.
class ListBuilder {
public:
    explicit ListBuilder(GoodsTable& table) : table_(table) {}

    ListBuilder& Position(const char* name, int32_t monthStart = 0);
    ListBuilder& Line(LineKind kind, const char* number, int32_t quantity, const char* note = "");
    ListBuilder& Receipt(const char* number, int32_t quantity, const char* note = "") {
        return Line(LineKind::Receipt, number, quantity, note);
    }
    ListBuilder& Dispatch(const char* number, int32_t quantity, const char* note = "") {
        return Line(LineKind::Dispatch, number, quantity, note);
    }
    // The sale on `day`, 1 to 31.
    ListBuilder& Sale(int day, int32_t quantity);

    // The position added last.
    zemb& Last();

private:
    GoodsTable& table_;
};
