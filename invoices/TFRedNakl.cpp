/*
 * Adds the whole-list check box to the shared invoice dialog and loads all three boxes from the
 * line being edited.
 */
#include "invoices/TFRedNakl.h"

#include "toolkit/Controls.h"
#include "toolkit/SpinEdit.h"

#include <QCheckBox>
#include <QPushButton>

TFRedNakl::TFRedNakl()
    : InvoiceDialog("FRedNakl", Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                    Qt::MSWindowsFixedSizeDialogHint) {
    SetClientSize(455, 184);
    ChInd = toolkit::MakeCheckBox(this, "ChInd", "Применить для всего списка", 4, 166);
    ChInd->resize(213, 17);
    setTabOrder(BBNo, ChInd);
}

void TFRedNakl::Fill(const nakladnye& line) {
    // The same dialog object serves every edit, so a tick left from the last one would change
    // other lines unasked.
    ChInd->setChecked(false);
    ShowTexts(line);
    EKol->SetValue(line.quantity);
}

bool TFRedNakl::WholeList() const {
    return ChInd->isChecked();
}
