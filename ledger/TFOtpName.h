#pragma once

#include <QWidget>

class QPlainTextEdit;

// The dispatch note window: shows the note of the current dispatch line, stays on top,
// and is shown and hidden only by its command.
class TFOtpName : public QWidget {
    Q_OBJECT
public:
    TFOtpName();

    QPlainTextEdit* MNO = nullptr;
};
