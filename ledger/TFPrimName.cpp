#include "ledger/TFPrimName.h"

#include "ledger/NoteWindow.h"

#include <QPlainTextEdit>

TFPrimName::TFPrimName() {
    MNP = BuildNoteWindow(*this, "FPrimName", "Примечание к накл.поступления", 212, 202);
    MNP->setObjectName("MNP");
}
