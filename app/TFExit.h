#pragma once

#include "toolkit/Form.h"

class QPushButton;

// The shared confirmation dialog: the question stands in the title bar only.
class TFExit : public toolkit::Form {
    Q_OBJECT
public:
    TFExit();

    // Sets the question and shows the dialog; only "Стопудово!" gives Ok.
    toolkit::ModalResult Ask(const QString& question);
    bool Confirm(const QString& question) { return Ask(question) == toolkit::ModalResult::Ok; }

    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
};
