// Commands whose work is not written yet; each does nothing until its subsystem defines it.
#include "app/TForm1.h"

void TForm1::EPoiskChange() {}
void TForm1::NDeleteClick() {}
void TForm1::NRedaktirClick() {}
void TForm1::NSortirovatClick() {}
void TForm1::N38Click() {}
void TForm1::NDobPoiskClick() {}
void TForm1::RefillEditWindow() {}
