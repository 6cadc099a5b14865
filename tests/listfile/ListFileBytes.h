#pragma once

#include "ledger/Zemb.h"

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <string_view>
#include <vector>

// Builds list files field by field, so a test states the expected bytes in the order of the layout.
class ListFileBytes {
public:
    ListFileBytes& Int(int32_t value) {
        char raw[4];
        qToLittleEndian(value, raw);
        bytes.append(raw, 4);
        ends.push_back(bytes.size());
        return *this;
    }
    // A text field with its length counting the zero byte.
    ListFileBytes& Text(std::string_view text) { return Field(static_cast<int32_t>(text.size() + 1), text, true); }
    // A text field as a damaged file may hold it: any length, with or without the zero byte.
    ListFileBytes& Field(int32_t length, std::string_view text, bool zero) {
        Int(length);
        bytes.append(text.data(), static_cast<qsizetype>(text.size()));
        if (zero) {
            bytes.append('\0');
        }
        ends.push_back(bytes.size());
        return *this;
    }
    ListFileBytes& Figures(int32_t monthStart, int32_t receiptCount, int32_t dispatchCount, int32_t firstSale = 0) {
        for (int d = 0; d < kDays; ++d) {
            Int(d == 0 ? firstSale : 0);
        }
        return Int(monthStart).Int(receiptCount).Int(dispatchCount);
    }
    ListFileBytes& Line(std::string_view number, int32_t quantity, std::string_view note) {
        return Text(number).Int(quantity).Text(note);
    }

    QByteArray bytes;
    // The length of the file after each field and after each text's length, for truncating.
    std::vector<qsizetype> ends;
};
