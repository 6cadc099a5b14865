#pragma once

#include "ledger/GoodsTable.h"

#include <QString>

#include <memory>

class TZEMBv2;
class TFExit;
class TFNewPoz;
class TFRedPoz;
class TFPrimName;
class TFOtpName;
class TFNewPost;
class TFRedNakl;
class TFOtchetNakl;
class TFOtchDey;
class TFHelp;
class TForm1;

// Font, application title and other process-wide settings; run once after QApplication exists.
void ConfigureApplication();

// The program: the goods table, then every window in start-up order.
// Members are destroyed in reverse, so the windows go first and the table last.
class MirvalApp {
public:
    MirvalApp();
    ~MirvalApp();
    MirvalApp(const MirvalApp&) = delete;
    MirvalApp& operator=(const MirvalApp&) = delete;

    // Shows the splash over the main window and starts its timer. A list given on the command line is opened
    // once the program is running, when the splash has gone and the main window is active.
    void Start(const QString& listToOpen = QString());
    // The splash has gone: the program is in use.
    void Running();

    GoodsTable table;
    std::unique_ptr<TZEMBv2> ZEMBv2;
    std::unique_ptr<TFExit> FExit;
    std::unique_ptr<TFNewPoz> FNewPoz;
    std::unique_ptr<TFRedPoz> FRedPoz;
    std::unique_ptr<TFPrimName> FPrimName;
    std::unique_ptr<TFOtpName> FOtpName;
    std::unique_ptr<TFNewPost> FNewPost;
    std::unique_ptr<TFRedNakl> FRedNakl;
    std::unique_ptr<TFOtchetNakl> FOtchetNakl;
    std::unique_ptr<TFOtchDey> FOtchDey;
    std::unique_ptr<TFHelp> FHelp;
    std::unique_ptr<TForm1> Form1;

private:
    QString listToOpen_;
};
