#include "ledger/TFOtpName.h"

#include "ledger/NoteWindow.h"

#include <QPlainTextEdit>

TFOtpName::TFOtpName() {
    MNO = BuildNoteWindow(*this, "FOtpName", "Примечание к накл.отписаным", 529, 201);
    MNO->setObjectName("MNO");
}
