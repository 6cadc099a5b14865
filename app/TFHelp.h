#pragma once

#include "toolkit/Form.h"

class QPlainTextEdit;

// The about window: a fixed, read-only text. It has no buttons; the title bar closes it.
class TFHelp : public toolkit::Form {
    Q_OBJECT
public:
    TFHelp();

    QPlainTextEdit* MHelp = nullptr;
};
