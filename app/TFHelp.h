#pragma once

#include "toolkit/Form.h"

class QPlainTextEdit;

// The about window: a fixed, read-only text.
class TFHelp : public toolkit::Form {
    Q_OBJECT
public:
    TFHelp();

    QPlainTextEdit* MHelp = nullptr;
};
