#pragma once

#include "toolkit/Form.h"

class QPushButton;
class QShowEvent;

// The shared confirmation dialog: the question stands in the title bar only.
// "Стопудово!" gives Ok, "Не совсем" gives No and the close box gives Cancel.
class TFExit : public toolkit::Form {
    Q_OBJECT
public:
    TFExit();

    // Sets the question and shows the dialog modally.
    toolkit::ModalResult Ask(const QString& question);
    // Callers go on only when this is true: decline and cancel are alike to them.
    bool Confirm(const QString& question) { return Ask(question) == toolkit::ModalResult::Ok; }

    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitToQuestion();
};
