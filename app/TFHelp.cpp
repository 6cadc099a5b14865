#include "app/TFHelp.h"

TFHelp::TFHelp() { setObjectName("FHelp"); }
