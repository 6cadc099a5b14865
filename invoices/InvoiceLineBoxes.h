#pragma once

#include "ledger/Zemb.h"

#include <optional>

class GroupBox;
class QLineEdit;
class QWidget;
class SpinEdit;

// The boxes of one invoice line, as the new-position and both invoice dialogs show them: "Номер накладной",
// "Количество по накладной" and "Примечание к накладной", one group each and one under the other. The two text
// boxes take only what the list can hold; the line is read from them and shown in them here.
class InvoiceLineBoxes {
public:
    struct Layout {
        // The number group's top left corner in the parent, the groups' width and the text boxes' width.
        int left = 0;
        int top = 0;
        int groupWidth = 0;
        int boxWidth = 0;
        // Taller where the dialog puts a control of its own under the number box.
        int numberGroupHeight = 41;
    };

    // `numberName` names the number box as its dialog does.
    InvoiceLineBoxes(QWidget* parent, const char* numberName, const Layout& layout);

    // The boxes as a line, texts in Windows-1251; empty when a text holds a character the list cannot hold (the
    // boxes refuse such text as it is typed, so only a text set from elsewhere can).
    std::optional<nakladnye> Read() const;
    // Shows a line's number and note in the boxes; the quantity stays.
    void ShowTexts(const nakladnye& line);
    // The groups and the text boxes take a new width.
    void Resize(int groupWidth, int boxWidth);

    GroupBox* numberGroup = nullptr;
    QLineEdit* number = nullptr;
    GroupBox* quantityGroup = nullptr;
    SpinEdit* quantity = nullptr;
    GroupBox* noteGroup = nullptr;
    QLineEdit* note = nullptr;
};
