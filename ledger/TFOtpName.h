#pragma once

#include "ledger/NoteWindow.h"

class QPlainTextEdit;

// The dispatch note window: shows the note of the current dispatch line.
class TFOtpName : public NoteWindow {
    Q_OBJECT
public:
    TFOtpName();

    QPlainTextEdit* MNO = nullptr;
};
