#include "toolkit/StoredTextRules.h"

#include "ledger/ShortText.h"
#include "toolkit/TextCodec.h"

#include "support/TestCases.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <ostream>

#include <gtest/gtest.h>

namespace {

using ::PrintTo;

class StoredTextRulesTest : public testing::Test {
protected:
    void SetUp() override {
        toolkit::ApplyStoredTextRules(edit, kMaxTextBytes);
        edit.show();
        edit.setFocus();
    }

    void Paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    }

    QLineEdit edit;
};

struct TypedCase {
    const char* typed;
    const char* shown;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.typed;
}

class StoredTextTypingTest : public StoredTextRulesTest, public testing::WithParamInterface<TypedCase> {};

TEST_P(StoredTextTypingTest, KeepsOnlyCharactersTheCodePageHolds) {
    uitest::TypeText(&edit, U(GetParam().typed));
    EXPECT_EQ(edit.text(), U(GetParam().shown));
    EXPECT_TRUE(toolkit::FitsCp1251(edit.text()));
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredTextTypingTest,
                         testing::Values(TypedCase{"Хлеб белый", "Хлеб белый"}, TypedCase{"Хлеб中", "Хлеб"},
                                         TypedCase{"中文", ""}, TypedCase{"a€b", "a€b"},
                                         TypedCase{"Ёж ёж №5", "Ёж ёж №5"}, TypedCase{"ĀŁ→x", "x"},
                                         TypedCase{"😀y", "y"}));

TEST_F(StoredTextRulesTest, PasteWithForeignCharacterIsRefusedWhole) {
    uitest::TypeText(&edit, U("Сыр"));
    Paste(U("ab中cd"));
    EXPECT_EQ(edit.text(), U("Сыр"));
    Paste(U(" твёрдый €"));
    EXPECT_EQ(edit.text(), U("Сыр твёрдый €"));
}

struct ControlCase {
    const char* name;
    char16_t control;
};

class StoredTextControlTest : public StoredTextRulesTest, public testing::WithParamInterface<ControlCase> {};

// A control character anywhere refuses the whole paste, as a foreign character does.
TEST_P(StoredTextControlTest, PasteHoldingItIsRefusedWhole) {
    uitest::TypeText(&edit, U("Сыр"));
    Paste(U(" твёрдый") + QChar(GetParam().control) + "x");
    EXPECT_EQ(edit.text(), U("Сыр"));
    Paste(QString(QChar(GetParam().control)));
    EXPECT_EQ(edit.text(), U("Сыр"));
    edit.insert(QString(QChar(GetParam().control)));
    EXPECT_EQ(edit.text(), U("Сыр"));
}

INSTANTIATE_TEST_SUITE_P(Controls, StoredTextControlTest,
                         testing::Values(ControlCase{"Zero", u'\0'}, ControlCase{"Tab", u'\t'},
                                         ControlCase{"LineFeed", u'\n'}, ControlCase{"CarriageReturn", u'\r'},
                                         ControlCase{"UnitSeparator", u'\x1F'}, ControlCase{"Delete", u'\x7F'}),
                         CaseName());

TEST_F(StoredTextRulesTest, CharactersNextToTheControlsAreTaken) {
    Paste(U(" ~") + QChar(0x00A0) + QChar(0x0401));
    EXPECT_EQ(edit.text(), U(" ~") + QChar(0x00A0) + QChar(0x0401));
}

TEST_F(StoredTextRulesTest, TakesAtMost255Characters) {
    const QString full(kMaxTextBytes, QChar(0x0416));
    Paste(full);
    ASSERT_EQ(edit.text(), full);
    uitest::TypeText(&edit, U("я"));
    EXPECT_EQ(edit.text(), full);
}

TEST_F(StoredTextRulesTest, LongPasteIsCutAt255Characters) {
    Paste(QString(300, QLatin1Char('x')));
    EXPECT_EQ(edit.text().size(), kMaxTextBytes);
}

} // namespace
