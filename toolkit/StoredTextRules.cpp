#include "toolkit/StoredTextRules.h"

#include "toolkit/TextCodec.h"

#include "toolkit/Messages.h"

#include <QLineEdit>
#include <QValidator>

#include <optional>
#include <utility>

namespace toolkit {

namespace {

// No name, number or note needs a control character, and a line break in a name would split
// the one-name-per-line lists written from the table. U+0000 would end the text in the file.
bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

// The first character of `text` a stored text cannot hold, if any.
std::optional<char32_t> FirstUnstorable(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (IsControl(c) || !FitsCp1251(QString::fromUcs4(&c, 1))) {
            return c;
        }
    }
    return std::nullopt;
}

class StoredTextValidator : public QValidator {
public:
    StoredTextValidator(QObject* parent, int maxLength) : QValidator(parent), maxLength_(maxLength) {}

    State validate(QString& input, int&) const override {
        if (input.size() > maxLength_) {
            return Invalid;
        }
        refused_ = FirstUnstorable(input);
        return refused_ ? Invalid : Acceptable;
    }

    // The character the last refusal was for, taken once: a cut by the length limit comes without one.
    std::optional<char32_t> TakeRefused() const { return std::exchange(refused_, std::nullopt); }

private:
    int maxLength_;
    mutable std::optional<char32_t> refused_;
};

QString Genitive(int count) {
    return count % 10 == 1 && count % 100 != 11 ? QStringLiteral("знака") : QStringLiteral("знаков");
}

// A character the user cannot see is named by its code.
QString Named(char32_t c) {
    if (IsControl(c)) {
        return QStringLiteral("U+") + QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0');
    }
    return QStringLiteral("«%1»").arg(QString::fromUcs4(&c, 1));
}

} // namespace

void ApplyStoredTextRules(QLineEdit& edit, int maxLength) {
    edit.setMaxLength(maxLength);
    // The validator is owned by the box, so it lives as long as the box.
    auto* validator = new StoredTextValidator(&edit, maxLength);
    edit.setValidator(validator);
    // Typing or a paste that the box refuses, or cuts at its length, is said at the box at once. The box also
    // reports a text that the program sets and the rules refuse; setting a text first clears the box's undo
    // history, while the user's refused typing is still there to be taken back, so the two are told apart.
    QObject::connect(&edit, &QLineEdit::inputRejected, &edit, [&edit, validator] {
        // The length is checked before the validator sees the text, so a cut comes with no character.
        const std::optional<char32_t> refused = validator->TakeRefused();
        if (refused && !edit.isUndoAvailable()) {
            return;
        }
        const int most = edit.maxLength();
        ShowAtBox(edit, refused ? QStringLiteral("Символ %1 не хранится в списке").arg(Named(*refused))
                                : QStringLiteral("Не больше %1 %2").arg(most).arg(Genitive(most)));
    });
}

} // namespace toolkit
