#pragma once

#include "invoices/InvoiceDialog.h"

// The new invoice dialog, shared by the receipt and dispatch commands, which write its caption.
// Its boxes keep their texts between uses; the receipt commands offer it the last receipt invoice.
class TFNewPost : public InvoiceDialog {
    Q_OBJECT
public:
    TFNewPost();
};
