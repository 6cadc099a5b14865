#pragma once

#include "toolkit/Form.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class InvoiceLineBoxes;
class SpinEdit;
class QCheckBox;
class QFrame;
class GroupBox;
class QLineEdit;
class QPushButton;

// The new position dialog: a name and, unless "Без накладной" is ticked, the receipt line
// the goods came in on. Created once and reused; every control keeps its state between uses.
class TFNewPoz : public toolkit::Form {
    Q_OBJECT
public:
    // Where "Добавить из поиска" and "Добавить из списка" take their name from.
    TFNewPoz(std::function<QString()> searchText, std::function<QString()> listName);
    ~TFNewPoz() override;

    // What the user entered, in the list's own bytes.
    struct Entry {
        std::string name;
        bool withReceipt = false;
        std::string number;
        int32_t quantity = 0;
        std::string note;
    };

    // Prepares an opening: the name, and the number lock that follows the number box.
    void Fill(const QString& name);
    // Empty when a text holds a character the list cannot store (a name copied in from elsewhere).
    std::optional<Entry> Read() const;
    // Offers a receipt invoice at the next opening: the number, and the note unless it is left out.
    void OfferInvoice(const QString& number, const std::optional<QString>& note);

    void FormActivate() override;
    void Button1Click();
    void Button2Click();
    void ChIndClick();
    void ChNewClick();
    void BBOkClick();
    void BBNoClick();

    QFrame* Panel1 = nullptr;
    GroupBox* GroupBox1 = nullptr;
    QLineEdit* EName = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QCheckBox* ChInd = nullptr;
    GroupBox* GroupBox2 = nullptr;
    QLineEdit* ENak = nullptr;
    QCheckBox* ChNew = nullptr;
    GroupBox* GroupBox3 = nullptr;
    SpinEdit* EKol = nullptr;
    GroupBox* GroupBox4 = nullptr;
    QLineEdit* EPrim = nullptr;
    QPushButton* BBOk = nullptr;
    QPushButton* BBNo = nullptr;

private:
    void BuildLayout();

    std::function<QString()> searchText_;
    std::function<QString()> listName_;
    std::unique_ptr<InvoiceLineBoxes> lineBoxes_;
};
