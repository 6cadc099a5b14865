#include "toolkit/TextCodec.h"

#include <gtest/gtest.h>

namespace {

QString U(const char* text) {
    return QString::fromUtf8(text);
}

TEST(TextCodec, ARefusedTextDoesNotSpoilLaterConversions) {
    EXPECT_FALSE(toolkit::ToCp1251(U("Чай 中")).has_value());
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(toolkit::ToCp1251(U("Чай€")), std::string("\xD7\xE0\xE9\x88")) << i;
        EXPECT_FALSE(toolkit::FitsCp1251(U("中")));
        EXPECT_TRUE(toolkit::FitsCp1251(U("x")));
    }
}

} // namespace
