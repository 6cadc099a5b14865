#include "invoices/TFNewPost.h"

#include "toolkit/SpinEdit.h"

TFNewPost::TFNewPost()
    : InvoiceDialog("FNewPost", Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    // A resizable border; smaller than drawn would cut the controls.
    resize(455, 161);
    setMinimumSize(455, 161);
    EKol->SetValue(0);
}
