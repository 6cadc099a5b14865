#include "goods/TFNewPoz.h"

TFNewPoz::TFNewPoz() { setObjectName("FNewPoz"); }
