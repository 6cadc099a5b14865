/*
 * Builds the window shared by the invoice dialogs and keeps its layout in step with its width. The
 * line's boxes belong to `boxes_`, and the dialog adds the two buttons, the tab order and the
 * closing results. A caller shows it modally and calls Read only after Ok.
 */
#include "invoices/InvoiceDialog.h"

#include "toolkit/Controls.h"
#include "toolkit/SpinEdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {

constexpr int kDesignWidth = 455;
constexpr int kBoxWidth = 437;
constexpr int kNoLeft = 257;

} // namespace

// `boxes_` is built before this body runs, so its pointers can be copied here. They are second
// names for the same controls.
InvoiceDialog::InvoiceDialog(const char* formName, Qt::WindowFlags flags)
    : toolkit::Form(nullptr, flags), boxes_(this, "EName", {0, 0, kDesignWidth, kBoxWidth}) {
    setObjectName(formName);
    GroupBox2 = boxes_.numberGroup;
    EName = boxes_.number;
    GroupBox3 = boxes_.quantityGroup;
    EKol = boxes_.quantity;
    GroupBox4 = boxes_.noteGroup;
    EPrim = boxes_.note;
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

// Nothing is checked here; a text that cannot be stored shows up in the caller's Read, after the
// window has closed.
void InvoiceDialog::BBOkClick() {
    CloseWith(toolkit::ModalResult::Ok);
}

void InvoiceDialog::BBNoClick() {
    CloseWith(toolkit::ModalResult::Abort);
}

std::optional<nakladnye> InvoiceDialog::Read() {
    return boxes_.Read();
}

void InvoiceDialog::ShowTexts(const nakladnye& line) {
    boxes_.ShowTexts(line);
}

void InvoiceDialog::resizeEvent(QResizeEvent* event) {
    const int width = event->size().width();
    // At width 500, `grown` is 45, so the text boxes become 482 wide and BBNo moves to 302.
    const int grown = width - kDesignWidth;
    boxes_.Resize(width, kBoxWidth + grown);
    BBNo->move(kNoLeft + grown, BBNo->y());
    toolkit::Form::resizeEvent(event);
}
