#pragma once

#include "toolkit/Form.h"

class MirvalApp;
class SpinEdit;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The new position dialog: a name and, unless "Без накладной" is ticked, the receipt line
// the goods came in on. Created once and reused; every control keeps its state between uses.
class TFNewPoz : public toolkit::Form {
    Q_OBJECT
public:
    // The two "Добавить из..." buttons read the main window through `app`.
    explicit TFNewPoz(MirvalApp& app);

    void FormActivate() override;
    void Button1Click();
    void Button2Click();
    void ChIndClick();
    void ChNewClick();
    void BBOkClick();
    void BBNoClick();

    QFrame* Panel1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* EName = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QCheckBox* ChInd = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* ENak = nullptr;
    QCheckBox* ChNew = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    SpinEdit* EKol = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QLineEdit* EPrim = nullptr;
    QPushButton* BBOk = nullptr;
    QPushButton* BBNo = nullptr;

private:
    void BuildLayout();

    MirvalApp& app_;
};
