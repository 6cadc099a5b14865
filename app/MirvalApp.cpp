#include "app/MirvalApp.h"

#include "app/CommandLine.h"
#include "app/TFExit.h"
#include "app/TFHelp.h"
#include "app/TForm1.h"
#include "app/TZEMBv2.h"
#include "changes/RecoveryCommands.h"
#include "changes/RecoveryWriter.h"
#include "goods/GoodsCommands.h"
#include "goods/TFNewPoz.h"
#include "goods/TFRedPoz.h"
#include "invoices/TFNewPost.h"
#include "invoices/TFOtchetNakl.h"
#include "invoices/TFRedNakl.h"
#include "ledger/MainView.h"
#include "ledger/MessageTexts.h"
#include "ledger/TFOtpName.h"
#include "ledger/TFPrimName.h"
#include "listfile/FileCommands.h"
#include "listfile/TFImportCsv.h"
#include "sales/SalesChartWindow.h"
#include "sales/TFOtchDey.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Controls.h"
#include "toolkit/FileDialog.h"
#include "toolkit/Messages.h"
#include "toolkit/PictureStyle.h"

#include <QApplication>

#include <QFont>
#include <QIcon>
#include <QLineEdit>
#include <cstdio>

void ConfigureApplication() {
    ConfigureProcess();
    // Desktops match the windows to the menu entry, and take its icon, through this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("mirval"));
    // The default style's look, with its pictures made when first drawn and only at the sizes drawn.
    QApplication::setStyle(new toolkit::PictureStyle);
    toolkit::InstallAccessibility();
    // The splash window decides when the program ends, not the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Liberation Sans keeps the metrics of the classic 8 point dialog font the layout was drawn for.
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    QApplication::setFont(font);
}

MirvalApp::MirvalApp()
    : FExit([] { return std::make_unique<TFExit>(); }),
      // The dialogs reach the main window only when they are used.
      FNewPoz([this] {
          return std::make_unique<TFNewPoz>([this] { return Form1->EPoisk->text(); },
                                            [this] { return Form1->view->ShownName(); });
      }),
      FRedPoz([this] {
          auto window = std::make_unique<TFRedPoz>();
          Form1->goods->ConnectEditWindow(*window, *Form1);
          return window;
      }),
      FPrimName([this] {
          auto window = std::make_unique<TFPrimName>();
          window->Follow(Form1.get());
          return window;
      }),
      FOtpName([this] {
          auto window = std::make_unique<TFOtpName>();
          window->Follow(Form1.get());
          return window;
      }),
      FNewPost([] { return std::make_unique<TFNewPost>(); }), FRedNakl([] { return std::make_unique<TFRedNakl>(); }),
      FOtchetNakl([this] { return std::make_unique<TFOtchetNakl>(table, PrintRequest()); }),
      FOtchDey([this] { return std::make_unique<TFOtchDey>(PrintRequest()); }),
      FHelp([] { return std::make_unique<TFHelp>(); }),
      FSalesChart([this] { return std::make_unique<SalesChartWindow>(table, PrintRequest()); }),
      FImportCsv([] { return std::make_unique<TFImportCsv>(); }) {
    // The splash comes first, as the window that decides when the program ends; the main window last.
    ZEMBv2 = std::make_unique<TZEMBv2>(*this);
    Form1 = std::make_unique<TForm1>(*this);
}

// Members go in reverse order of declaration: the windows, the main window first, then the tables.
MirvalApp::~MirvalApp() = default;

void MirvalApp::Start(const QString& listToOpen) {
    listToOpen_ = listToOpen;
    ZEMBv2->Start();
    // The windows' own icon is the desktop icon's picture, built into the program: a look-up in the icon themes
    // would cost more than the main window's grids, and finds nothing before the program is installed. It comes
    // once the main window is on its way to the screen, since reading the pictures would only hold that up.
    QApplication::setWindowIcon(toolkit::ResourceIcon(QStringLiteral(":/app/icons/mirval-%1.png"), {16, 32, 48, 64}));
}

void MirvalApp::KeepRecovery(const QString& folder) {
    recoveryWriter = std::make_unique<RecoveryWriter>(folder);
    Form1->KeepRecovery(*recoveryWriter);
}

void MirvalApp::Running() {
    // Unsaved changes the program last ended with are offered now; those of a list named on the command line
    // are offered as it opens, as from the dialog.
    if (listToOpen_.isEmpty()) {
        if (Form1->recovery) {
            Form1->recovery->OfferAtStart();
        }
        return;
    }
    // As if the user had chosen the file in the open dialog, working directory and all.
    const QString path = toolkit::FileDialog::Choose(listToOpen_);
    // The shell that started the program hears why too, before the message box holds it up.
    Form1->files->OpenChosenFile(path, [path](ListError error) {
        const QByteArray line = ExplainRefusedList(path, error).toUtf8();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
    });
    listToOpen_.clear();
}

void MirvalApp::Print(toolkit::PrintDocument& document, const QString& pdfName) {
    const toolkit::Printing::Result printed = printing.Print(document, pdfName);
    if (printed.outcome == toolkit::PrintOutcome::Failed) {
        toolkit::ShowMessage(printed.toFile ? texts::kCannotCreateFile : texts::kCannotPrint);
    }
}
