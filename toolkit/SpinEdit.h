#pragma once

#include <QAbstractSpinBox>

#include <cstdint>

// A whole-number field with up and down buttons: a signed 32-bit value with no bounds
// other than the type's, stepping by 1 with its buttons and the Up and Down keys.
// A text that is not a whole number reads as 0, and its text is then reset to "0".
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int32_t Value();
    void SetValue(int32_t value);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};
