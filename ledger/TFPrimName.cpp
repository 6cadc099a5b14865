/*
 * MNP points to the memo NoteWindow already holds, not a second one.
 */
#include "ledger/TFPrimName.h"

#include <QPlainTextEdit>

TFPrimName::TFPrimName() : NoteWindow("FPrimName", "Примечание к накл.поступления", 212, 202) {
    MNP = Memo();
    MNP->setObjectName("MNP");
}
