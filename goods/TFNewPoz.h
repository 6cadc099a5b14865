#pragma once

#include "toolkit/Form.h"

// The new position dialog.
class TFNewPoz : public toolkit::Form {
    Q_OBJECT
public:
    TFNewPoz();
};
