#pragma once

#include <QAbstractSpinBox>

#include <cstdint>
#include <limits>

// A whole-number field with up and down buttons: a signed 32-bit value with no bounds
// other than the type's, stepping by 1 with its buttons and the Up and Down keys.
// A text that is not a whole number reads as 0, and its text is then reset to "0".
// Any text may be typed; it is judged only when read. A whole number is decimal digits with an
// optional sign; blanks around it are allowed, anything else (an empty text, a lone "-",
// letters, a number beyond the 32-bit range) is not a whole number. The text starts as "0".
// A screen reader reads it as a spin button whose value is the number shown (0 for a text that is none).
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    // What Qt's accessible spin box reads and sets.
    Q_PROPERTY(int value READ ShownValue WRITE SetValue)
    Q_PROPERTY(int minimum READ Minimum CONSTANT)
    Q_PROPERTY(int maximum READ Maximum CONSTANT)
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int32_t Value();
    void SetValue(int32_t value);
    // The value as Value() reads it, leaving the text as it is.
    int32_t ShownValue() const;
    static int32_t Minimum() { return std::numeric_limits<int32_t>::min(); }
    static int32_t Maximum() { return std::numeric_limits<int32_t>::max(); }

    // Steps from the value read as above, stopping at the ends of the 32-bit range.
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};
