// Command handlers of the invoices and the two invoice grids' events, members of the main window.
#include "app/TForm1.h"

// A line chosen in either invoice grid redraws the list as well as the current position.
void TForm1::InvoiceGridMoved() {
    RefreshList();
    RefreshCurrent();
}

void TForm1::SPostupleniySelectCell(int, int, bool&) {
    InvoiceGridMoved();
}

void TForm1::SPostupleniyClick() {
    InvoiceGridMoved();
}

void TForm1::SOtpisannyeSelectCell(int, int, bool&) {
    InvoiceGridMoved();
}

void TForm1::SOtpisannyeClick() {
    InvoiceGridMoved();
}
