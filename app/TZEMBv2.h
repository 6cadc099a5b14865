#pragma once

#include <QByteArrayView>
#include <QWidget>

class MirvalApp;
class QCloseEvent;
class QFrame;
class QLabel;
class QTimer;

// The splash window. It stands for the application itself: closing it ends the program,
// hiding it does not.
class TZEMBv2 : public QWidget {
    Q_OBJECT
public:
    explicit TZEMBv2(MirvalApp& app);

    // Shows the splash centred over the main window and starts Timer1. The built-in picture is decoded here,
    // once the main window is on its way to the screen, unless a picture was loaded before.
    void Start();
    // Shows a JPEG picture stretched over the picture frame. A picture that does not decode
    // leaves the frame empty and gives false; the splash works the same without it.
    bool LoadPicture(QByteArrayView jpeg);
    // The first and only tick: hides the splash for good and hands over to the main window.
    void Timer1Timer();

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Panel3 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool pictureLoaded_ = false;

private:
    MirvalApp& app_;
};
