#include "invoices/InvoiceDialog.h"

#include "ledger/ShortText.h"
#include "toolkit/Controls.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/TextCodec.h"

#include "toolkit/GroupBox.h"
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {

constexpr int kDesignWidth = 455;
constexpr int kBoxWidth = 437;
constexpr int kNoLeft = 257;

} // namespace

InvoiceDialog::InvoiceDialog(const char* formName, Qt::WindowFlags flags) : toolkit::Form(nullptr, flags) {
    setObjectName(formName);
    GroupBox2 = toolkit::MakeGroup(this, "GroupBox2", "Номер накладной", QRect(0, 0, kDesignWidth, 41));
    EName = toolkit::MakeStoredTextEdit(GroupBox2, "EName", QRect(8, 16, kBoxWidth, 19), kMaxTextBytes);
    GroupBox3 = toolkit::MakeGroup(this, "GroupBox3", "Количество по накладной", QRect(0, 41, kDesignWidth, 46));
    EKol = new SpinEdit(GroupBox3);
    EKol->setObjectName("EKol");
    EKol->setGeometry(8, 16, 89, 22);
    toolkit::MakeBold(*EKol);
    GroupBox4 = toolkit::MakeGroup(this, "GroupBox4", "Примечание к накладной", QRect(0, 87, kDesignWidth, 41));
    EPrim = toolkit::MakeStoredTextEdit(GroupBox4, "EPrim", QRect(8, 16, kBoxWidth, 19), kMaxTextBytes);
    const toolkit::OkNoButtons buttons = toolkit::MakeOkNoButtons(this, QPoint(88, 133), QPoint(kNoLeft, 133));
    BBOk = buttons.BBOk;
    BBNo = buttons.BBNo;

    setTabOrder(EName, EKol);
    setTabOrder(EKol, EPrim);
    setTabOrder(EPrim, BBOk);
    setTabOrder(BBOk, BBNo);
    connect(BBOk, &QPushButton::clicked, this, [this] { BBOkClick(); });
    connect(BBNo, &QPushButton::clicked, this, [this] { BBNoClick(); });
}

void InvoiceDialog::FormActivate() {
    EName->setFocus(Qt::ActiveWindowFocusReason);
    EName->selectAll();
}

void InvoiceDialog::BBOkClick() {
    CloseWith(toolkit::ModalResult::Ok);
}

void InvoiceDialog::BBNoClick() {
    CloseWith(toolkit::ModalResult::Abort);
}

std::optional<nakladnye> InvoiceDialog::Read() {
    std::optional<std::string> number = toolkit::ToCp1251(EName->text());
    std::optional<std::string> note = toolkit::ToCp1251(EPrim->text());
    if (!number || !note) {
        return std::nullopt;
    }
    return nakladnye{std::move(*number), EKol->Value(), std::move(*note)};
}

void InvoiceDialog::ShowTexts(const nakladnye& line) {
    EName->setText(toolkit::FromCp1251(line.number));
    EPrim->setText(toolkit::FromCp1251(line.note));
}

void InvoiceDialog::resizeEvent(QResizeEvent* event) {
    const int width = event->size().width();
    const int grown = width - kDesignWidth;
    for (GroupBox* group : {GroupBox2, GroupBox3, GroupBox4}) {
        group->resize(width, group->height());
    }
    EName->resize(kBoxWidth + grown, EName->height());
    EPrim->resize(kBoxWidth + grown, EPrim->height());
    BBNo->move(kNoLeft + grown, BBNo->y());
    toolkit::Form::resizeEvent(event);
}
