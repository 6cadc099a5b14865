#include "app/MirvalApp.h"

#include "app/CommandLine.h"
#include "app/TFExit.h"
#include "app/TFHelp.h"
#include "app/TForm1.h"
#include "app/TZEMBv2.h"
#include "goods/TFNewPoz.h"
#include "goods/TFRedPoz.h"
#include "invoices/TFNewPost.h"
#include "invoices/TFOtchetNakl.h"
#include "invoices/TFRedNakl.h"
#include "ledger/TFOtpName.h"
#include "ledger/TFPrimName.h"
#include "sales/TFOtchDey.h"
#include "toolkit/FileDialog.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLineEdit>

void ConfigureApplication() {
    ConfigureProcess();
    // Desktops match the windows to the menu entry, and take its icon, through this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("mirval"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("mirval")));
    // The splash window decides when the program ends, not the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Liberation Sans keeps the metrics of the classic 8 point dialog font the layout was drawn for.
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    QApplication::setFont(font);
}

MirvalApp::MirvalApp() {
    ZEMBv2 = std::make_unique<TZEMBv2>(*this);
    FExit = std::make_unique<TFExit>();
    // The main window comes last; the dialogs reach it only when they are used.
    FNewPoz =
        std::make_unique<TFNewPoz>([this] { return Form1->EPoisk->text(); }, [this] { return Form1->ShownName(); });
    FRedPoz = std::make_unique<TFRedPoz>();
    FPrimName = std::make_unique<TFPrimName>();
    FOtpName = std::make_unique<TFOtpName>();
    FNewPost = std::make_unique<TFNewPost>();
    FRedNakl = std::make_unique<TFRedNakl>();
    FOtchetNakl = std::make_unique<TFOtchetNakl>(table);
    FOtchDey = std::make_unique<TFOtchDey>();
    FHelp = std::make_unique<TFHelp>();
    Form1 = std::make_unique<TForm1>(*this);
}

// Members go in reverse order of declaration: the windows, the main window first, then the tables.
MirvalApp::~MirvalApp() = default;

void MirvalApp::Start(const QString& listToOpen) {
    listToOpen_ = listToOpen;
    ZEMBv2->Start();
}

void MirvalApp::Running() {
    if (listToOpen_.isEmpty()) {
        return;
    }
    // As if the user had chosen the file in the open dialog, working directory and all.
    Form1->OpenChosenFile(toolkit::FileDialog::Choose(listToOpen_));
    listToOpen_.clear();
}
