#pragma once

#include <QWidget>

class QPlainTextEdit;

// The receipt note window: shows the note of the current receipt line, stays on top,
// and is shown and hidden only by its command.
class TFPrimName : public QWidget {
    Q_OBJECT
public:
    TFPrimName();

    QPlainTextEdit* MNP = nullptr;
};
