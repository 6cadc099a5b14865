#include "goods/TFNewPoz.h"

#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "toolkit/Controls.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

namespace {

constexpr int kClientWidth = 455;
constexpr int kClientHeight = 284;
// Two 2-pixel bevels with a 2-pixel border between them: the groups start 6 pixels in.
constexpr int kInset = 6;
constexpr int kInnerWidth = kClientWidth - 2 * kInset;

QGroupBox* Group(QWidget* parent, const char* name, const char* caption, int top, int height) {
    return toolkit::MakeGroup(parent, name, caption, QRect(kInset, top, kInnerWidth, height));
}

} // namespace

TFNewPoz::TFNewPoz(MirvalApp& app) : app_(app) {
    setObjectName("FNewPoz");
    setWindowTitle(QString::fromUtf8("Добавление новой позиции в список..."));
    // A fixed single border with only a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    SetClientSize(kClientWidth, kClientHeight);
    toolkit::Colour(*this, QPalette::Window, toolkit::kSilver);
    BuildLayout();
}

void TFNewPoz::BuildLayout() {
    Panel1 = toolkit::MakePanel(this, "Panel1", QRect(0, 0, kClientWidth, kClientHeight), QFrame::Sunken, 2);
    toolkit::MakePanel(Panel1, "", QRect(4, 4, kClientWidth - 8, kClientHeight - 8), QFrame::Sunken, 2);

    GroupBox1 = Group(Panel1, "GroupBox1", "Наименование", kInset, 86);
    EName = toolkit::MakeStoredTextEdit(GroupBox1, "EName", QRect(8, 16, 425, 19));
    Button1 = toolkit::MakeButton(GroupBox1, "Button1", "Добавить из поиска", QRect(8, 40, 161, 17));
    Button2 = toolkit::MakeButton(GroupBox1, "Button2", "Добавить из списка", QRect(280, 40, 153, 17));
    ChInd = toolkit::MakeCheckBox(GroupBox1, "ChInd", "Без накладной", 8, 64);

    GroupBox2 = Group(Panel1, "GroupBox2", "Номер накладной", kInset + 86, 62);
    ENak = toolkit::MakeStoredTextEdit(GroupBox2, "ENak", QRect(8, 16, 425, 19));
    ENak->setEnabled(false);
    ChNew = toolkit::MakeCheckBox(GroupBox2, "ChNew", "Новая накладная", 8, 40);

    GroupBox3 = Group(Panel1, "GroupBox3", "Количество по накладной", kInset + 86 + 62, 46);
    EKol = new SpinEdit(GroupBox3);
    EKol->setObjectName("EKol");
    EKol->setGeometry(8, 16, 89, 22);
    toolkit::MakeBold(*EKol);
    EKol->SetValue(0);

    GroupBox4 = Group(Panel1, "GroupBox4", "Примечание к накладной", kInset + 86 + 62 + 46, 41);
    EPrim = toolkit::MakeStoredTextEdit(GroupBox4, "EPrim", QRect(8, 16, 425, 19));
    EPrim->setEnabled(false);

    const toolkit::OkNoButtons buttons = toolkit::MakeOkNoButtons(Panel1, QPoint(72, 248), QPoint(280, 248));
    BBOk = buttons.BBOk;
    BBNo = buttons.BBNo;

    QWidget* order[] = {EName, Button1, Button2, ChInd, ENak, ChNew, EKol, EPrim, BBOk, BBNo};
    for (size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(ChInd, &QCheckBox::toggled, this, [this] { ChIndClick(); });
    connect(ChNew, &QCheckBox::toggled, this, [this] { ChNewClick(); });
    connect(BBOk, &QPushButton::clicked, this, [this] { BBOkClick(); });
    connect(BBNo, &QPushButton::clicked, this, [this] { BBNoClick(); });
}

void TFNewPoz::FormActivate() {
    EName->setFocus(Qt::ActiveWindowFocusReason);
}

void TFNewPoz::Button1Click() {
    EName->setText(app_.Form1->EPoisk->text());
}

void TFNewPoz::Button2Click() {
    StringGrid& list = *app_.Form1->SSpisok;
    EName->setText(list.Cell(1, list.Row()));
}

void TFNewPoz::ChIndClick() {
    const bool shown = !ChInd->isChecked();
    GroupBox2->setVisible(shown);
    GroupBox3->setVisible(shown);
    GroupBox4->setVisible(shown);
}

void TFNewPoz::ChNewClick() {
    const bool unlocked = ChNew->isChecked();
    ENak->setEnabled(unlocked);
    EPrim->setEnabled(unlocked);
}

void TFNewPoz::BBOkClick() {
    CloseWith(toolkit::ModalResult::Ok);
}

void TFNewPoz::BBNoClick() {
    CloseWith(toolkit::ModalResult::Abort);
}
