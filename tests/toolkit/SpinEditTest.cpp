/*
 * These tests drive a SpinEdit through typed text, keys, button clicks and direct calls, and check
 * the number it holds against the text it shows. Two parameterized suites feed tables of cases
 * into one body each, one for reading typed text and one for stepping by key. The single tests
 * cover setting values, clamping at the ends of the 32-bit range, stepping from text that is no
 * number, and the up and down buttons.
 */
#include "toolkit/SpinEdit.h"

#include "support/UiDriver.h"

#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <cstdint>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct ReadCase {
    const char* text;
    int32_t value;
    // The text after reading: unchanged for a whole number, "0" otherwise.
    const char* textAfter;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class SpinEditReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(SpinEditReadTest, ReadsTheTypedText) {
    SpinEdit edit;
    edit.show();
    edit.setFocus();
    edit.selectAll();
    // The field starts with "0", so it is emptied before typing. For the empty case nothing is
    // typed, and this key alone makes the text "".
    QTest::keyClick(&edit, Qt::Key_Delete);
    uitest::TypeText(&edit, QString::fromUtf8(GetParam().text));
    // Checked before Value() is called, because reading may change the text. It also proves the
    // field took every character, even those that make no number.
    ASSERT_EQ(edit.text(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(edit.Value(), GetParam().value);
    // Must come after Value(): reading is what replaces text that is no whole number by "0".
    EXPECT_EQ(edit.text(), QString::fromUtf8(GetParam().textAfter));
}

// A number out of range reads as 0 and is not clamped: 2147483648 is one above kMax and gives 0,
// while 2147483647 is kept. Signs, leading zeros and outer spaces are accepted and stay in the
// text.
INSTANTIATE_TEST_SUITE_P(Texts, SpinEditReadTest,
                         testing::Values(ReadCase{"12", 12, "12"}, ReadCase{"-3", -3, "-3"}, ReadCase{"0", 0, "0"},
                                         ReadCase{"+5", 5, "+5"}, ReadCase{"007", 7, "007"},
                                         ReadCase{" 12 ", 12, " 12 "}, ReadCase{"2147483647", kMax, "2147483647"},
                                         ReadCase{"-2147483648", kMin, "-2147483648"}, ReadCase{"", 0, "0"},
                                         ReadCase{"-", 0, "0"}, ReadCase{"abc", 0, "0"}, ReadCase{"12a", 0, "0"},
                                         ReadCase{"1 2", 0, "0"}, ReadCase{"1.5", 0, "0"}, ReadCase{"0x10", 0, "0"},
                                         ReadCase{"пять", 0, "0"}, ReadCase{"2147483648", 0, "0"},
                                         ReadCase{"-2147483649", 0, "0"}, ReadCase{"99999999999", 0, "0"}));

TEST(SpinEditTest, StartsAtZeroAndShowsEveryValue) {
    SpinEdit edit;
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.Value(), 0);
    for (int32_t value : {5, -17, 0, kMax, kMin}) {
        edit.SetValue(value);
        EXPECT_EQ(edit.text(), QString::number(value));
        EXPECT_EQ(edit.Value(), value);
    }
}

struct StepCase {
    int32_t start;
    Qt::Key key;
    int32_t after;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.start << (c.key == Qt::Key_Up ? " up" : " down");
}

class SpinEditKeyTest : public testing::TestWithParam<StepCase> {};

TEST_P(SpinEditKeyTest, UpAndDownKeysStepByOneAndStopAtTheEnds) {
    SpinEdit edit;
    edit.show();
    edit.setFocus();
    edit.SetValue(GetParam().start);
    QTest::keyClick(&edit, GetParam().key);
    EXPECT_EQ(edit.Value(), GetParam().after);
    EXPECT_EQ(edit.text(), QString::number(GetParam().after));
}

// At the ends a further step changes nothing: kMax stays kMax on Up, and kMin stays kMin on Down.
INSTANTIATE_TEST_SUITE_P(Keys, SpinEditKeyTest,
                         testing::Values(StepCase{0, Qt::Key_Up, 1}, StepCase{0, Qt::Key_Down, -1},
                                         StepCase{-1, Qt::Key_Up, 0}, StepCase{kMax, Qt::Key_Up, kMax},
                                         StepCase{kMax, Qt::Key_Down, kMax - 1}, StepCase{kMin, Qt::Key_Down, kMin},
                                         StepCase{kMin, Qt::Key_Up, kMin + 1}));

TEST(SpinEditTest, StepByClampsLargeStepsAtTheEnds) {
    SpinEdit edit;
    edit.SetValue(kMax - 2);
    // kMax - 2 + 10 does not fit in 32 bits, so the step has to stop at kMax instead of wrapping
    // to a negative value.
    edit.stepBy(10);
    EXPECT_EQ(edit.Value(), kMax);
    edit.SetValue(kMin + 2);
    edit.stepBy(-10);
    EXPECT_EQ(edit.Value(), kMin);
    edit.SetValue(kMin);
    // The largest step from the lowest value still fits and must not be clamped: -2147483648 +
    // 2147483647 = -1.
    edit.stepBy(std::numeric_limits<int>::max());
    EXPECT_EQ(edit.Value(), -1);
}

TEST(SpinEditTest, SteppingFromATextThatIsNoNumberStartsAtZero) {
    SpinEdit edit;
    edit.show();
    edit.setFocus();
    edit.selectAll();
    uitest::TypeText(&edit, "abc");
    // "abc" counts as 0, so one step up gives "1".
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "1");
}

TEST(SpinEditTest, ButtonsStepByOne) {
    SpinEdit edit;
    edit.resize(97, 22);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QStyleOptionSpinBox option;
    option.initFrom(&edit);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = edit.hasFrame();
    const QRect up = edit.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &edit);
    const QRect down = edit.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, &edit);
    // The clicks below aim at the centres of these rectangles, so an invalid one would send them
    // to the wrong place.
    ASSERT_TRUE(up.isValid() && down.isValid());
    QTest::mouseClick(&edit, Qt::LeftButton, {}, up.center());
    QTest::mouseClick(&edit, Qt::LeftButton, {}, up.center());
    EXPECT_EQ(edit.Value(), 2);
    QTest::mouseClick(&edit, Qt::LeftButton, {}, down.center());
    EXPECT_EQ(edit.Value(), 1);
    edit.SetValue(kMax);
    QTest::mouseClick(&edit, Qt::LeftButton, {}, up.center());
    EXPECT_EQ(edit.Value(), kMax);
}

} // namespace
