#include "app/TFExit.h"

#include "toolkit/Controls.h"

#include <QPushButton>

TFExit::TFExit()
    : toolkit::Form(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                 Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("FExit");
    SetClientSize(416, 58);
    // Created first, so it also stands first in the tab order.
    Button1 = toolkit::MakeButton(this, "Button1", "Стопудово!", QRect(88, 16, 80, 25));
    Button2 = toolkit::MakeButton(this, "Button2", "Не совсем", QRect(248, 16, 80, 25));
    toolkit::MakeBold(*Button1);
    toolkit::MakeBold(*Button2);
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
