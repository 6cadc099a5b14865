// The shell's own commands: the about window.
#include "app/MirvalApp.h"
#include "app/TFHelp.h"
#include "app/TForm1.h"

void TForm1::NHelpClick() {
    toolkit::ShowModal(*app.FHelp);
}
