// The shell's own commands: exit, the about window and the three focus commands.
#include "app/MirvalApp.h"
#include "app/TFExit.h"
#include "app/TFHelp.h"
#include "app/TForm1.h"
#include "app/TZEMBv2.h"
#include "toolkit/Messages.h"
#include "toolkit/StringGrid.h"

#include <QLineEdit>

namespace {

const char* const kExitQuestion = "Вы действительно хотите выйти из программы ЗЕМБ ?";
const char* const kFarewell = "Еще свидимся!!! :-))";

// Nothing is saved on the way out: the program keeps no note of unsaved changes.
void SayGoodbyeAndEnd(MirvalApp& app) {
    toolkit::ShowMessage(kFarewell);
    // The splash stands for the application: closing it ends the program without
    // another close query of the main window.
    app.ZEMBv2->close();
}

} // namespace

void TForm1::ExitClick() {
    if (!app.FExit->Confirm(QString::fromUtf8(kExitQuestion))) {
        return;
    }
    SayGoodbyeAndEnd(app);
}

void TForm1::FormCloseQuery(bool& canClose) {
    if (!app.FExit->Confirm(QString::fromUtf8(kExitQuestion))) {
        canClose = false;
        return;
    }
    SayGoodbyeAndEnd(app);
}

void TForm1::NHelpClick() {
    toolkit::ShowModal(*app.FHelp);
}

void TForm1::N37Click() {
    EPoisk->setFocus(Qt::ShortcutFocusReason);
}

void TForm1::N42Click() {
    SSpisok->setFocus(Qt::ShortcutFocusReason);
}

void TForm1::N43Click() {
    SProdagi->setFocus(Qt::ShortcutFocusReason);
}
