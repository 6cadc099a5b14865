// Commands whose work is not written yet; each does nothing until its subsystem defines it.
#include "app/TForm1.h"

void TForm1::N40Click() {}
void TForm1::NDelProdagiClick() {}
void TForm1::NOtchetClick() {}
void TForm1::NObnOstMesClick() {}
void TForm1::NNewMesClick() {}
void TForm1::NNewNaklPostClick() {}
void TForm1::NDelNaklPostClick() {}
void TForm1::NRedNaklPostClick() {}
void TForm1::NOtchetNaklPostClick() {}
void TForm1::NPrimNaklPostClick() {}
void TForm1::NNewNaklOtpClick() {}
void TForm1::NDelNaklOtpClick() {}
void TForm1::NRedNaklOtpClick() {}
void TForm1::NOtchetNaklOtpClick() {}
void TForm1::NPrimNaklOtpClick() {}
