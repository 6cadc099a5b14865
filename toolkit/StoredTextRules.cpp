#include "toolkit/StoredTextRules.h"

#include "toolkit/TextCodec.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace toolkit {

namespace {

// No name, number or note needs a control character, and a line break in a name would split
// the one-name-per-line lists written from the table. U+0000 would end the text in the file.
bool HasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

class StoredTextValidator : public QValidator {
public:
    StoredTextValidator(QObject* parent, int maxLength) : QValidator(parent), maxLength_(maxLength) {}

    State validate(QString& input, int&) const override {
        if (input.size() > maxLength_ || HasControlCharacter(input) || !FitsCp1251(input)) {
            return Invalid;
        }
        return Acceptable;
    }

private:
    int maxLength_;
};

} // namespace

void ApplyStoredTextRules(QLineEdit& edit, int maxLength) {
    edit.setMaxLength(maxLength);
    // The validator is owned by the box, so it lives as long as the box.
    edit.setValidator(new StoredTextValidator(&edit, maxLength));
}

} // namespace toolkit
