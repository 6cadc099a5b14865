#include "toolkit/StoredTextRules.h"

#include "ledger/ShortText.h"
#include "toolkit/Messages.h"
#include "toolkit/TextCodec.h"

#include "support/TestCases.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <ostream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using ::PrintTo;

// Each box records what it says at the box, and checks that the tool tip shows the last of it.
class StoredTextRulesTest : public testing::Test {
protected:
    void SetUp() override {
        toolkit::ApplyStoredTextRules(edit, kMaxTextBytes);
        edit.show();
        edit.setFocus();
        toolkit::SetBoxNoteObserver([this](const QWidget& box, const QString& text) {
            EXPECT_EQ(&box, &edit);
            notes << text;
        });
    }
    void TearDown() override {
        toolkit::SetBoxNoteObserver(nullptr);
        QToolTip::hideText();
    }
    // The notes said since the last call, the last of them shown in a tool tip at the box.
    QStringList TakeNotes() {
        if (!notes.isEmpty()) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), notes.constLast());
        }
        return std::exchange(notes, {});
    }

    // Goes through the real clipboard and Ctrl+V, so the field's own paste handling is tested. The
    // clipboard's former text is lost.
    void Paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    }

    QLineEdit edit;
    QStringList notes;
};

QStringList Notes(const std::vector<const char*>& texts) {
    QStringList notes;
    for (const char* text : texts) {
        notes << U(text);
    }
    return notes;
}

struct TypedCase {
    const char* typed;
    const char* shown;
    // What the box says, one note for each character it refuses.
    std::vector<const char*> notes;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.typed;
}

class StoredTextTypingTest : public StoredTextRulesTest, public testing::WithParamInterface<TypedCase> {};

TEST_P(StoredTextTypingTest, KeepsOnlyCharactersTheCodePageHolds) {
    uitest::TypeText(&edit, U(GetParam().typed));
    EXPECT_EQ(edit.text(), U(GetParam().shown));
    EXPECT_TRUE(toolkit::FitsCp1251(edit.text()));
    EXPECT_EQ(TakeNotes(), Notes(GetParam().notes));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredTextTypingTest,
    testing::Values(TypedCase{"Хлеб белый", "Хлеб белый", {}},
                    TypedCase{"Хлеб中", "Хлеб", {"Символ «中» не хранится в списке"}},
                    TypedCase{"中文", "", {"Символ «中» не хранится в списке", "Символ «文» не хранится в списке"}},
                    TypedCase{"a€b", "a€b", {}}, TypedCase{"Ёж ёж №5", "Ёж ёж №5", {}},
                    TypedCase{"ĀŁ→x",
                              "x",
                              {"Символ «Ā» не хранится в списке", "Символ «Ł» не хранится в списке",
                               "Символ «→» не хранится в списке"}},
                    TypedCase{"😀y", "y", {"Символ «😀» не хранится в списке"}}));

TEST_F(StoredTextRulesTest, PasteWithForeignCharacterIsRefusedWhole) {
    uitest::TypeText(&edit, U("Сыр"));
    Paste(U("ab中cd😀"));
    EXPECT_EQ(edit.text(), U("Сыр"));
    EXPECT_EQ(TakeNotes(), Notes({"Символ «中» не хранится в списке"}));
    Paste(U(" твёрдый €"));
    EXPECT_EQ(edit.text(), U("Сыр твёрдый €"));
    EXPECT_EQ(TakeNotes(), QStringList());
}

struct ControlCase {
    const char* name;
    char16_t control;
    const char* note;
};

class StoredTextControlTest : public StoredTextRulesTest, public testing::WithParamInterface<ControlCase> {};

// A control character anywhere refuses the whole paste, as a foreign character does.
// A control character anywhere refuses the whole paste, as a foreign character does; the box names it by
// its code, since it cannot be seen.
TEST_P(StoredTextControlTest, PasteHoldingItIsRefusedWhole) {
    uitest::TypeText(&edit, U("Сыр"));
    Paste(U(" твёрдый") + QChar(GetParam().control) + "x");
    EXPECT_EQ(edit.text(), U("Сыр"));
    Paste(QString(QChar(GetParam().control)));
    EXPECT_EQ(edit.text(), U("Сыр"));
    edit.insert(QString(QChar(GetParam().control)));
    EXPECT_EQ(edit.text(), U("Сыр"));
    const QString note = U("Символ ") + GetParam().note + U(" не хранится в списке");
    EXPECT_EQ(TakeNotes(), QStringList({note, note, note}));
}

INSTANTIATE_TEST_SUITE_P(Controls, StoredTextControlTest,
                         testing::Values(ControlCase{"Zero", u'\0', "U+0000"}, ControlCase{"Tab", u'\t', "U+0009"},
                                         ControlCase{"LineFeed", u'\n', "U+000A"},
                                         ControlCase{"CarriageReturn", u'\r', "U+000D"},
                                         ControlCase{"UnitSeparator", u'\x1F', "U+001F"},
                                         ControlCase{"Delete", u'\x7F', "U+007F"}),
                         CaseName());

TEST_F(StoredTextRulesTest, CharactersNextToTheControlsAreTaken) {
    // Space (0x20) follows the control 0x1F directly, and "~" (0x7E) comes just before 0x7F, so a
    // range check that is off by one fails here.
    Paste(U(" ~") + QChar(0x00A0) + QChar(0x0401));
    EXPECT_EQ(edit.text(), U(" ~") + QChar(0x00A0) + QChar(0x0401));
}

TEST_F(StoredTextRulesTest, TakesAtMost255Characters) {
    const QString full(kMaxTextBytes, QChar(0x0416));
    Paste(full);
    ASSERT_EQ(edit.text(), full);
    EXPECT_EQ(TakeNotes(), QStringList());
    uitest::TypeText(&edit, U("я"));
    EXPECT_EQ(edit.text(), full);
    EXPECT_EQ(TakeNotes(), Notes({"Не больше 255 знаков"}));
}

// What fits is taken, and the box says the rest was cut.
TEST_F(StoredTextRulesTest, LongPasteIsCutAt255Characters) {
    uitest::TypeText(&edit, U("ab"));
    edit.setCursorPosition(1);
    Paste(QString(300, QLatin1Char('x')));
    EXPECT_EQ(edit.text(), "a" + QString(kMaxTextBytes - 2, QLatin1Char('x')) + "b");
    EXPECT_EQ(TakeNotes(), Notes({"Не больше 255 знаков"}));
}

// The note stays until the next key, whatever that key does; the next refusal says its own.
TEST_F(StoredTextRulesTest, NoteGoesAtTheNextKey) {
    uitest::TypeText(&edit, U("Сыр😀"));
    ASSERT_EQ(TakeNotes(), Notes({"Символ «😀» не хранится в списке"}));
    // The note shows at the box, under it.
    EXPECT_TRUE(QToolTip::isVisible());
    QTest::keyClick(&edit, Qt::Key_Left);
    EXPECT_TRUE(uitest::WaitFor([] { return !QToolTip::isVisible(); }));
    EXPECT_EQ(edit.text(), U("Сыр"));
    Paste(QString(300, QLatin1Char('x')));
    EXPECT_EQ(TakeNotes(), Notes({"Не больше 255 знаков"}));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_TRUE(uitest::WaitFor([] { return !QToolTip::isVisible(); }));
    EXPECT_EQ(TakeNotes(), QStringList());
    EXPECT_EQ(edit.text().size(), kMaxTextBytes - 1);
}

// A text the program puts into the box is not the user's typing: nothing is said.
TEST_F(StoredTextRulesTest, TextSetByTheProgramSaysNothing) {
    edit.setText(QString(300, QLatin1Char('x')));
    edit.setText(U("a\tb"));
    edit.setText(U("Сыр"));
    EXPECT_EQ(TakeNotes(), QStringList());
    EXPECT_FALSE(QToolTip::isVisible());
}

} // namespace
