#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <ostream>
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

// Names a case of a parameterised test after its `name` field in failure messages: the one PrintTo of every case
// that has a name. Cases in an unnamed namespace need `using ::PrintTo;` in it, for GoogleTest to find it there.
template <class Case>
requires requires(std::ostream& out, const Case& c) {
    out << c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}
