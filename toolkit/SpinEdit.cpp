#include "toolkit/SpinEdit.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

std::optional<int32_t> ReadWholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

} // namespace

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setWrapping(false);
    SetValue(0);
}

int32_t SpinEdit::Value() {
    const std::optional<int32_t> value = ReadWholeNumber(text());
    if (!value) {
        lineEdit()->setText(QStringLiteral("0"));
        return 0;
    }
    return *value;
}

int32_t SpinEdit::ShownValue() const {
    return ReadWholeNumber(text()).value_or(0);
}

void SpinEdit::SetValue(int32_t value) {
    lineEdit()->setText(QString::number(value));
}

void SpinEdit::stepBy(int steps) {
    // 64-bit sum: one step past either end stays at that end instead of overflowing.
    const int64_t next = static_cast<int64_t>(Value()) + steps;
    // At 2147483647 a step of 1 gives 2147483648, which the clamp brings back to 2147483647 before
    // the narrowing cast.
    SetValue(static_cast<int32_t>(
        std::clamp<int64_t>(next, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
    selectAll();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    const std::optional<int32_t> value = ReadWholeNumber(text());
    StepEnabled enabled = StepUpEnabled | StepDownEnabled;
    // An empty optional equals neither limit, so unreadable text leaves both directions enabled;
    // stepping up by 1 from "abc" gives 1.
    if (value == std::numeric_limits<int32_t>::max()) {
        enabled &= ~StepEnabled(StepUpEnabled);
    }
    if (value == std::numeric_limits<int32_t>::min()) {
        enabled &= ~StepEnabled(StepDownEnabled);
    }
    return enabled;
}
