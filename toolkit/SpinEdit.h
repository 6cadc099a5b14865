#pragma once

#include <QAbstractSpinBox>

#include <cstdint>

// A whole-number field with up and down buttons: a signed 32-bit value with no bounds
// other than the type's, stepping by 1 with its buttons and the Up and Down keys.
// A text that is not a whole number reads as 0, and its text is then reset to "0".
// Any text may be typed; it is judged only when read. A whole number is decimal digits with an
// optional sign; blanks around it are allowed, anything else (an empty text, a lone "-",
// letters, a number beyond the 32-bit range) is not a whole number. The text starts as "0".
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int32_t Value();
    void SetValue(int32_t value);

    // Steps from the value read as above, stopping at the ends of the 32-bit range.
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};
