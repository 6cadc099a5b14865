#include "goods/TFNewPoz.h"

#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "toolkit/Controls.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StoredTextRules.h"
#include "toolkit/StringGrid.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <iterator>

namespace {

constexpr int kClientWidth = 455;
constexpr int kClientHeight = 284;
// Two 2-pixel bevels with a 2-pixel border between them: the groups start 6 pixels in.
constexpr int kInset = 6;
constexpr int kInnerWidth = kClientWidth - 2 * kInset;

QString U(const char* text) {
    return QString::fromUtf8(text);
}

QGroupBox* Group(QWidget* parent, const char* name, const char* caption, int top, int height) {
    return toolkit::MakeGroup(parent, name, caption, QRect(kInset, top, kInnerWidth, height));
}

QLineEdit* Edit(QWidget* parent, const char* name, QRect geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    // White and flat: a plain one-pixel border instead of the sunken frame.
    edit->setStyleSheet(QString("QLineEdit#%1 { background: white; border: 1px solid black; }").arg(name));
    toolkit::ApplyStoredTextRules(*edit);
    return edit;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    auto* button = new QPushButton(U(caption), parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // Neither button answers Enter: the dialog has no default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* check = new QCheckBox(U(caption), parent);
    check->setObjectName(name);
    check->setGeometry(left, top, check->sizeHint().width(), 17);
    return check;
}

} // namespace

TFNewPoz::TFNewPoz(MirvalApp& app) : app_(app) {
    setObjectName("FNewPoz");
    setWindowTitle(U("Добавление новой позиции в список..."));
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
    EName = Edit(GroupBox1, "EName", QRect(8, 16, 425, 19));
    Button1 = Button(GroupBox1, "Button1", "Добавить из поиска", QRect(8, 40, 161, 17));
    Button2 = Button(GroupBox1, "Button2", "Добавить из списка", QRect(280, 40, 153, 17));
    ChInd = Check(GroupBox1, "ChInd", "Без накладной", 8, 64);

    GroupBox2 = Group(Panel1, "GroupBox2", "Номер накладной", kInset + 86, 62);
    ENak = Edit(GroupBox2, "ENak", QRect(8, 16, 425, 19));
    ENak->setEnabled(false);
    ChNew = Check(GroupBox2, "ChNew", "Новая накладная", 8, 40);

    GroupBox3 = Group(Panel1, "GroupBox3", "Количество по накладной", kInset + 86 + 62, 46);
    EKol = new SpinEdit(GroupBox3);
    EKol->setObjectName("EKol");
    EKol->setGeometry(8, 16, 89, 22);
    toolkit::MakeBold(*EKol);
    EKol->SetValue(0);

    GroupBox4 = Group(Panel1, "GroupBox4", "Примечание к накладной", kInset + 86 + 62 + 46, 41);
    EPrim = Edit(GroupBox4, "EPrim", QRect(8, 16, 425, 19));
    EPrim->setEnabled(false);

    BBOk = Button(Panel1, "BBOk", "Все ОК!", QRect(72, 248, 120, 25));
    BBOk->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    toolkit::MakeBold(*BBOk);
    BBNo = Button(Panel1, "BBNo", "Ну уж НЕТ", QRect(280, 248, 120, 25));
    BBNo->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    toolkit::MakeBold(*BBNo);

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

bool TFNewPoz::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        const bool handled = toolkit::Form::event(e);
        FormActivate();
        return handled;
    }
    return toolkit::Form::event(e);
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
