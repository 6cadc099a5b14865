/*
 * Checks the Windows-1251 conversion both ways: every byte is decoded and encoded back, the
 * decoding is compared with Qt's own converter, and known texts pin exact bytes. Text that does
 * not fit must yield nullopt as a whole, never a partial result.
 */
#include "toolkit/TextCodec.h"

#include "support/TestCases.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <string>

#include <gtest/gtest.h>

namespace {

std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        // Byte 0 comes first, so the length must come from the string, not from a terminator.
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

TEST(TextCodecTest, EveryByteRoundTrips) {
    const std::string bytes = AllBytes();
    const QString text = toolkit::FromCp1251(bytes);
    // One UTF-16 unit per byte, including 0x98, which the code page leaves unassigned.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toolkit::ToCp1251(text), bytes);
    EXPECT_TRUE(toolkit::FitsCp1251(text));
}

TEST(TextCodecTest, AgreesWithIcuOnEveryByte) {
    QStringDecoder icu("windows-1251");
    ASSERT_TRUE(icu.isValid());
    const std::string bytes = AllBytes();
    const QString expected = icu.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    EXPECT_EQ(toolkit::FromCp1251(bytes), expected);
}

TEST(TextCodecTest, KnownCharacters) {
    EXPECT_EQ(toolkit::ToCp1251(U("Хлеб")), std::string("\xD5\xEB\xE5\xE1"));
    EXPECT_EQ(toolkit::ToCp1251(U("Ёё№€")), std::string("\xA8\xB8\xB9\x88"));
    EXPECT_EQ(toolkit::FromCp1251("\xC0\xFF"), U("Ая"));
    EXPECT_EQ(toolkit::FromCp1251("\xD5\xEB\xE5\xE1 5"), U("Хлеб 5"));
    // The literal is split because a hex escape would take the following 5 as another digit.
    EXPECT_EQ(toolkit::FromCp1251("\xB9"
                                  "5 \xA8\xEB\xEA\xE0"),
              U("№5 Ёлка"));
    // Empty text is a success with no bytes, distinct from nullopt.
    EXPECT_EQ(toolkit::ToCp1251(QString()), std::string());
}

TEST(TextCodecTest, CharacterOutsideTheCodePageGivesNothing) {
    for (const char* text : {"中", "Хлеб中", "Ā", "😀", "→"}) {
        EXPECT_EQ(toolkit::ToCp1251(U(text)), std::nullopt) << text;
        EXPECT_FALSE(toolkit::FitsCp1251(U(text))) << text;
    }
    // A refused text leaves nothing behind for the next conversion.
    EXPECT_EQ(toolkit::ToCp1251(U("Сыр")), std::string("\xD1\xFB\xF0"));
}

TEST(TextCodecTest, LoneSurrogateIsRefused) {
    // A high surrogate without its low half.
    const QString lone(QChar(0xD83D));
    EXPECT_EQ(toolkit::ToCp1251(lone), std::nullopt);
}

} // namespace
