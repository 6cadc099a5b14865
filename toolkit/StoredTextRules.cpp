// Temporary stand-in on this branch until the shared text rules land; drop it at merge.
#include "toolkit/StoredTextRules.h"

#include "toolkit/TextCodec.h"

#include <QLineEdit>
#include <QValidator>

namespace toolkit {

namespace {
class Cp1251Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override { return FitsCp1251(input) ? Acceptable : Invalid; }
};
} // namespace

void ApplyStoredTextRules(QLineEdit& edit) {
    edit.setMaxLength(kMaxStoredText);
    edit.setValidator(new Cp1251Validator(&edit));
}

} // namespace toolkit
