/*
 * Builds a stay-on-top window that edits one position's name and start-of-month quantity without
 * touching the goods table itself. Fill puts values into the boxes and Read hands them back
 * converted to the list's bytes. In between, the OK button only emits storeRequested, so storing
 * is left to whoever is connected to that signal.
 */
#include "goods/TFRedPoz.h"

#include "ledger/ShortText.h"
#include "toolkit/Controls.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/TextCodec.h"

#include "toolkit/GroupBox.h"
#include <QLineEdit>
#include <QPushButton>

#include <iterator>
#include <utility>

namespace {

constexpr int kClientWidth = 453;
constexpr int kClientHeight = 120;

} // namespace

TFRedPoz::TFRedPoz() {
    setObjectName("FRedPoz");
    setWindowTitle(QString::fromUtf8("Редактирование позиции из списка:"));
    // A fixed single border with only a close box, above every other window. Not a tool window:
    // one of those is never activated by showing it, and its FormActivate would not run.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    SetClientSize(kClientWidth, kClientHeight);
    BuildLayout();
    toolkit::CentreOnScreen(*this);
}

void TFRedPoz::BuildLayout() {
    GroupBox1 = toolkit::MakeGroup(this, "GroupBox1", "Наименование", QRect(0, 0, kClientWidth, 41));
    EName = toolkit::MakeStoredTextEdit(GroupBox1, "EName", QRect(8, 16, 435, 19), kMaxTextBytes);

    GroupBox2 = toolkit::MakeGroup(this, "GroupBox2", "Количество на начало месяца", QRect(0, 41, kClientWidth, 48));
    // The group box is the Qt parent and deletes the spin box with itself, so the raw pointer
    // needs no delete.
    COst = new SpinEdit(GroupBox2);
    COst->setObjectName("COst");
    COst->setGeometry(8, 16, 89, 22);
    toolkit::MakeBold(*COst);

    const toolkit::OkNoButtons buttons = toolkit::MakeOkNoButtons(this, QPoint(72, 93), QPoint(270, 93));
    BBOk = buttons.BBOk;
    BBNo = buttons.BBNo;

    // Tab goes from the quantity to BBNo before BBOk. The loop links each control to the one
    // before it, so four controls take three calls.
    QWidget* order[] = {EName, COst, BBNo, BBOk};
    for (size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    connect(BBOk, &QPushButton::clicked, this, [this] { BBOkClick(); });
    connect(BBNo, &QPushButton::clicked, this, [this] { BBNoClick(); });
}

// Overwrites both boxes, so anything typed but not yet stored is lost.
void TFRedPoz::Fill(const QString& name, int32_t monthStart) {
    EName->setText(name);
    COst->SetValue(monthStart);
}

std::optional<TFRedPoz::Entry> TFRedPoz::Read() {
    std::optional<std::string> name = toolkit::ToCp1251(EName->text());
    // One character outside Windows-1251 withholds the whole entry, quantity included, so a caller
    // never gets half of it.
    if (!name) {
        return std::nullopt;
    }
    return Entry{std::move(*name), COst->Value()};
}

void TFRedPoz::FormActivate() {
    EName->setFocus(Qt::ActiveWindowFocusReason);
}

void TFRedPoz::BBOkClick() {
    // Nothing here hides the window.
    emit storeRequested();
}

void TFRedPoz::BBNoClick() {
    reject();
}

void TFRedPoz::reject() {
    // The base class finishes first, so hiddenByUser reaches its listeners after the dialog's own
    // rejection is done.
    toolkit::Form::reject();
    emit hiddenByUser();
}
