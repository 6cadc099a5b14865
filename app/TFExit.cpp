#include "app/TFExit.h"

#include "toolkit/Controls.h"

#include <QPushButton>

namespace {

QPushButton* BoldButton(QWidget* parent, const char* name, const char* caption, int left) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    button->setGeometry(left, 16, 80, 25);
    toolkit::MakeBold(*button);
    return button;
}

} // namespace

TFExit::TFExit()
    : toolkit::Form(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                 Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("FExit");
    SetClientSize(416, 58);
    // Created first, so it also stands first in the tab order.
    Button1 = BoldButton(this, "Button1", "Стопудово!", 88);
    Button2 = BoldButton(this, "Button2", "Не совсем", 248);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { CloseWith(toolkit::ModalResult::Ok); });
    connect(Button2, &QPushButton::clicked, this, [this] { CloseWith(toolkit::ModalResult::No); });
}

toolkit::ModalResult TFExit::Ask(const QString& question) {
    setWindowTitle(question);
    return toolkit::ShowModal(*this);
}

void TFExit::showEvent(QShowEvent* event) {
    // The dialog is reused; whatever had the focus last time, Enter must confirm now.
    Button1->setFocus(Qt::ActiveWindowFocusReason);
    toolkit::Form::showEvent(event);
}
