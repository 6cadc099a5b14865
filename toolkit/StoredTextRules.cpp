#include "toolkit/StoredTextRules.h"

#include "toolkit/TextCodec.h"

#include <QLineEdit>
#include <QValidator>

namespace toolkit {

namespace {

class StoredTextValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override {
        if (input.size() > kMaxStoredText || !FitsCp1251(input)) {
            return Invalid;
        }
        return Acceptable;
    }
};

} // namespace

void ApplyStoredTextRules(QLineEdit& edit) {
    edit.setMaxLength(kMaxStoredText);
    // The validator is owned by the box, so it lives as long as the box.
    edit.setValidator(new StoredTextValidator(&edit));
}

} // namespace toolkit
