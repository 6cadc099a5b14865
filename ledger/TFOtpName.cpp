/*
 * Builds a note window whose MNO is NoteWindow's own memo, renamed.
 */
#include "ledger/TFOtpName.h"

#include <QPlainTextEdit>

TFOtpName::TFOtpName() : NoteWindow("FOtpName", "Примечание к накл.отписаным", 529, 201) {
    MNO = Memo();
    MNO->setObjectName("MNO");
}
