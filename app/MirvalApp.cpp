#include "app/MirvalApp.h"

#include "app/TFExit.h"
#include "app/TFHelp.h"
#include "app/TForm1.h"
#include "app/TZEMBv2.h"
#include "goods/TFNewPoz.h"
#include "goods/TFRedPoz.h"
#include "ledger/TFOtpName.h"
#include "ledger/TFPrimName.h"
#include "toolkit/Messages.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void ConfigureApplication() {
    QApplication::setApplicationName(QString::fromUtf8(toolkit::kApplicationTitle));
    // The splash window decides when the program ends, not the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Liberation Sans keeps the metrics of the classic 8 point dialog font the layout was drawn for.
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    QApplication::setFont(font);
    // The program speaks Russian whatever the system's locale, and so do Qt's own dialogs.
    static QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Russian), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
}

MirvalApp::MirvalApp() {
    ZEMBv2 = std::make_unique<TZEMBv2>(*this);
    FExit = std::make_unique<TFExit>();
    FNewPoz = std::make_unique<TFNewPoz>(*this);
    FRedPoz = std::make_unique<TFRedPoz>();
    FPrimName = std::make_unique<TFPrimName>();
    FOtpName = std::make_unique<TFOtpName>();
    FHelp = std::make_unique<TFHelp>();
    Form1 = std::make_unique<TForm1>(*this);
}

// Members go in reverse order of declaration: the windows, the main window first, then the tables.
MirvalApp::~MirvalApp() = default;

void MirvalApp::Start() {
    ZEMBv2->Start();
}
