#include "app/TFExit.h"

#include "toolkit/Controls.h"

#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kClientWidth = 416;
constexpr int kClientHeight = 58;

} // namespace

TFExit::TFExit()
    : toolkit::Form(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                 Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("FExit");
    SetClientSize(kClientWidth, kClientHeight);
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
    FitToQuestion();
    return toolkit::ShowModal(*this);
}

void TFExit::FitToQuestion() {
    // The question stands only in the title bar: the dialog grows until the window manager can show it whole,
    // and the buttons stay centred under it.
    const int width = std::max(kClientWidth, toolkit::TitleBarWidth(windowTitle()));
    SetClientSize(width, kClientHeight);
    const int shift = (width - kClientWidth) / 2;
    Button1->move(88 + shift, 16);
    Button2->move(248 + shift, 16);
    toolkit::CentreOnScreen(*this);
}

void TFExit::showEvent(QShowEvent* event) {
    // The dialog is reused; whatever had the focus last time, Enter must confirm now.
    Button1->setFocus(Qt::ActiveWindowFocusReason);
    toolkit::Form::showEvent(event);
}
