// Placeholder; the spin edit is being written.
#include "toolkit/SpinEdit.h"

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {}
int32_t SpinEdit::Value() {
    return 0;
}
void SpinEdit::SetValue(int32_t) {}
void SpinEdit::stepBy(int) {}
QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}
