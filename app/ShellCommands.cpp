// The shell's own commands: exit, the about window and the three focus commands.
#include "app/ShellCommands.h"

#include "app/MirvalApp.h"
#include "app/TFExit.h"
#include "app/TFHelp.h"
#include "app/TZEMBv2.h"
#include "ledger/MessageTexts.h"
#include "toolkit/Messages.h"
#include "toolkit/StringGrid.h"

#include <QLineEdit>

namespace {

// Nothing is saved on the way out: the program keeps no note of unsaved changes.
void SayGoodbyeAndEnd(MirvalApp& app) {
    toolkit::ShowMessage(texts::kFarewell);
    // The splash stands for the application: closing it ends the program without
    // another close query of the main window.
    app.ZEMBv2->close();
}

} // namespace

ShellCommands::ShellCommands(MirvalApp& app, Targets targets) : app_(app), targets_(targets) {}

void ShellCommands::ExitClick() {
    if (!app_.FExit->Confirm(QString::fromUtf8(texts::kExitQuestion))) {
        return;
    }
    SayGoodbyeAndEnd(app_);
}

void ShellCommands::FormCloseQuery(bool& canClose) {
    if (!app_.FExit->Confirm(QString::fromUtf8(texts::kExitQuestion))) {
        canClose = false;
        return;
    }
    SayGoodbyeAndEnd(app_);
}

void ShellCommands::NHelpClick() {
    toolkit::ShowModal(*app_.FHelp);
}

void ShellCommands::N37Click() {
    targets_.search->setFocus(Qt::ShortcutFocusReason);
}

void ShellCommands::N42Click() {
    targets_.list->setFocus(Qt::ShortcutFocusReason);
}

void ShellCommands::N43Click() {
    targets_.sales->setFocus(Qt::ShortcutFocusReason);
}
