#pragma once

#include "changes/ListChanges.h"
#include "ledger/GoodsTable.h"
#include "toolkit/LazyWindow.h"
#include "toolkit/PrintDocument.h"
#include "toolkit/Printing.h"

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
class TFImportCsv;
class TForm1;
class SalesChartWindow;
class RecoveryWriter;

// Font, application title and other process-wide settings; run once after QApplication exists.
void ConfigureApplication();

// The program: the goods table, then every window in start-up order. The splash and the main window are built
// at once; the others, which nobody sees before they are first used, when they are first reached.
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
    // Every print of the program: through the print dialog, a failure said in a message.
    void Print(toolkit::PrintDocument& document, const QString& pdfName);
    toolkit::PrintRequest PrintRequest() {
        return [this](toolkit::PrintDocument& document, const QString& pdfName) { Print(document, pdfName); };
    }

    GoodsTable table;
    // Every change of the table goes through here.
    ListChanges changes{table};
    // Keeps what the list has unsaved in the recovery store in `folder`, from now on (the program does; its tests
    // of windows do not).
    void KeepRecovery(const QString& folder);
    std::unique_ptr<RecoveryWriter> recoveryWriter;
    // The print dialog, its preview and the printer's settings, built at the first print.
    toolkit::Printing printing;
    std::unique_ptr<TZEMBv2> ZEMBv2;
    toolkit::LazyWindow<TFExit> FExit;
    toolkit::LazyWindow<TFNewPoz> FNewPoz;
    toolkit::LazyWindow<TFRedPoz> FRedPoz;
    toolkit::LazyWindow<TFPrimName> FPrimName;
    toolkit::LazyWindow<TFOtpName> FOtpName;
    toolkit::LazyWindow<TFNewPost> FNewPost;
    toolkit::LazyWindow<TFRedNakl> FRedNakl;
    toolkit::LazyWindow<TFOtchetNakl> FOtchetNakl;
    toolkit::LazyWindow<TFOtchDey> FOtchDey;
    toolkit::LazyWindow<TFHelp> FHelp;
    toolkit::LazyWindow<SalesChartWindow> FSalesChart;
    toolkit::LazyWindow<TFImportCsv> FImportCsv;
    std::unique_ptr<TForm1> Form1;

private:
    QString listToOpen_;
};
