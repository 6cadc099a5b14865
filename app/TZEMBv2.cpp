#include "app/TZEMBv2.h"

#include "app/MirvalApp.h"
#include "app/TForm1.h"

TZEMBv2::TZEMBv2(MirvalApp& app) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), app_(app) {
    setObjectName("ZEMBv2");
}

void TZEMBv2::Start() { app_.Form1->activateWindow(); }
