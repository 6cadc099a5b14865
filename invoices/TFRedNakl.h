#pragma once

#include "invoices/InvoiceDialog.h"

class QCheckBox;

// The edit invoice dialog, shared by the receipt and dispatch commands, which write its caption.
// Each use fills it from the line being edited.
class TFRedNakl : public InvoiceDialog {
    Q_OBJECT
public:
    TFRedNakl();

    // Shows the line in the boxes and clears "Применить для всего списка".
    void Fill(const nakladnye& line);
    bool WholeList() const;

    QCheckBox* ChInd = nullptr;
};
