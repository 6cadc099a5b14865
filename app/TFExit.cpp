#include "app/TFExit.h"

TFExit::TFExit() { setObjectName("FExit"); }

toolkit::ModalResult TFExit::Ask(const QString& question) {
    setWindowTitle(question);
    return ShowModal();
}
