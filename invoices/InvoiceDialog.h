#pragma once

#include "invoices/InvoiceLineBoxes.h"
#include "ledger/Zemb.h"
#include "toolkit/Form.h"

#include <optional>

class SpinEdit;
class GroupBox;
class QLineEdit;
class QPushButton;

// The controls the new-invoice and edit-invoice dialogs share: the number, the quantity and the
// note of one invoice line, and "Все ОК!" / "Ну уж НЕТ", neither of them a default button.
class InvoiceDialog : public toolkit::Form {
    Q_OBJECT
public:
    // Puts the focus into the number box with its whole text selected, so that typing replaces a
    // number kept from the last use while Tab or "Все ОК!" keeps it.
    void FormActivate() override;
    void BBOkClick();
    void BBNoClick();

    // The boxes as a line, texts in Windows-1251; empty when a text holds a character the list
    // cannot hold (the boxes refuse such text as it is typed, so only a text set from elsewhere can).
    std::optional<nakladnye> Read();
    // Shows a line's number and note in the boxes.
    void ShowTexts(const nakladnye& line);

    GroupBox* GroupBox2 = nullptr;
    QLineEdit* EName = nullptr;
    GroupBox* GroupBox3 = nullptr;
    SpinEdit* EKol = nullptr;
    GroupBox* GroupBox4 = nullptr;
    QLineEdit* EPrim = nullptr;
    QPushButton* BBOk = nullptr;
    QPushButton* BBNo = nullptr;

protected:
    InvoiceDialog(const char* formName, Qt::WindowFlags flags);
    // The groups and boxes stretch with the width; "Ну уж НЕТ" keeps its distance from the right edge.
    void resizeEvent(QResizeEvent* event) override;

private:
    InvoiceLineBoxes boxes_;
};
