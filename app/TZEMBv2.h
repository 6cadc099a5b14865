#pragma once

#include <QWidget>

class MirvalApp;

// The splash window. It stands for the application itself: closing it ends the program.
class TZEMBv2 : public QWidget {
    Q_OBJECT
public:
    explicit TZEMBv2(MirvalApp& app);

    // Shows the splash centred over the main window and starts Timer1.
    void Start();

private:
    MirvalApp& app_;
};
