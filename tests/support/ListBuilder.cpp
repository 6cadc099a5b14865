/*
 * Fills a goods table for tests through chained calls: Position appends an entry, and Line and
 * Sale then write into the one Last finds at the end of the table. Texts pass through Stored on
 * their way in. A refused step records a non-fatal failure and still returns the builder, so the
 * rest of the chain runs.
 */
#include "ListBuilder.h"

#include "toolkit/TextCodec.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

std::string Stored(const char* utf8) {
    const std::optional<std::string> bytes = toolkit::ToCp1251(QString::fromUtf8(utf8));
    if (!bytes) {
        ADD_FAILURE() << "no Windows-1251 form for " << utf8;
        return {};
    }
    return *bytes;
}

} // namespace

ListBuilder& ListBuilder::Position(const char* name, int32_t monthStart) {
    if (table_.IsFull()) {
        ADD_FAILURE() << "the table is full";
        return *this;
    }
    zemb& item = *table_.Append();
    item.name = Stored(name);
    item.monthStart = monthStart;
    return *this;
}

ListBuilder& ListBuilder::Line(LineKind kind, const char* number, int32_t quantity, const char* note) {
    auto [lines, count] = LinesOf(Last(), kind);
    if (count >= kMaxLines) {
        ADD_FAILURE() << "no room for another line";
        return *this;
    }
    lines[count++] = {Stored(number), quantity, Stored(note)};
    return *this;
}

ListBuilder& ListBuilder::Sale(int day, int32_t quantity) {
    if (day < 1 || day > kDays) {
        ADD_FAILURE() << "no day " << day;
        return *this;
    }
    // Days count from 1 and the array from 0: day 12 goes to sales[11].
    Last().sales[day - 1] = quantity;
    return *this;
}

zemb& ListBuilder::Last() {
    if (table_.itemCount() == 0) {
        ADD_FAILURE() << "no position added yet";
        // The failure does not stop the test and a reference must be returned, so an empty table
        // lends its first slot, which itemCount does not cover.
        return table_[0];
    }
    return table_[table_.itemCount() - 1];
}
