// Command handlers of the sales and the month, and the sales grid's events, members of the main window.
#include "app/TForm1.h"

void TForm1::SProdagiSelectCell(int, int, bool&) {
    RefreshCurrent();
}

void TForm1::SProdagiClick() {
    RefreshCurrent();
}
