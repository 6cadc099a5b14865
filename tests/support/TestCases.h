#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <string>

// Helpers every test file shares.

// A text written in UTF-8 in the test's source, as the program shows it.
inline QString U(const char* text) {
    return QString::fromUtf8(text);
}

// Names each case of a parameterised test after its `name` field.
struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};
