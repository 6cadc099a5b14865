#pragma once

#include "ledger/NoteWindow.h"

class QPlainTextEdit;

// The receipt note window: shows the note of the current receipt line.
class TFPrimName : public NoteWindow {
    Q_OBJECT
public:
    TFPrimName();

    QPlainTextEdit* MNP = nullptr;
};
