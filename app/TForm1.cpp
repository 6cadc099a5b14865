#include "app/TForm1.h"

#include "app/MirvalApp.h"
#include "goods/FindPosition.h"
#include "goods/TFNewPoz.h"
#include "invoices/TFNewPost.h"
#include "ledger/GoodsTable.h"
#include "ledger/TFOtpName.h"
#include "ledger/TFPrimName.h"
#include "toolkit/Controls.h"
#include "toolkit/FileDialog.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"
#include "toolkit/WindowTitle.h"

#include "toolkit/GroupBox.h"
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <vector>

namespace {

constexpr int kClientWidth = 690;
constexpr int kClientHeight = 536;
constexpr int kStatusHeight = 19;

// One of the two picture buttons above the grids; the keyboard never stops on them. A screen reader names it by
// what it does, as the menu item of the same command is named.
QToolButton* FileButton(QWidget* parent, const char* name, int left, toolkit::Glyph picture, const char* does,
                        const char* tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(QString::fromUtf8(does));
    button->setGeometry(left, 4, 25, 25);
    button->setIcon(toolkit::GlyphIcon(picture));
    button->setToolTip(QString::fromUtf8(tip));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TForm1::TForm1(MirvalApp& owner) : ActivationHook<QMainWindow>(nullptr), app(owner), table(owner.table) {
    setObjectName("Form1");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    BuildLayout();
    BuildMenus();
    FitClientArea();
    FormCreate();
    toolkit::CentreOnScreen(*this);
    show();
}

TForm1::~TForm1() = default;

void TForm1::BuildLayout() {
    // The client area below the menu bar: the panels, and the status line under them.
    auto* client = new QWidget;
    client->setObjectName("Client");
    setCentralWidget(client);
    Panel1 =
        toolkit::MakePanel(client, "Panel1", QRect(0, 0, kClientWidth, kClientHeight - kStatusHeight), QFrame::Sunken);
    toolkit::Colour(*Panel1, QPalette::Window, toolkit::kSilver);

    // The status line's four sunken panels stand where a status bar lays them out, 6 px apart. A QStatusBar
    // would lay them out again for each panel added, measuring every text, and make and drop a size grip: a
    // fifth of the main window's cost at start, for panels whose places never change.
    StatusBar = new QWidget(client);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setGeometry(0, kClientHeight - kStatusHeight, kClientWidth, kStatusHeight);
    const int panelWidths[4] = {110, 220, 170, 150};
    const char* panelTexts[4] = {"Сентябрь 2002г", "Учёт товара по месяцам", "Склад и продажи", "Мирвал 2.2"};
    int left = 2;
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(QString::fromUtf8(panelTexts[i]), StatusBar);
        StatusPanels[i]->setAlignment(Qt::AlignCenter);
        StatusPanels[i]->setFrameShape(QFrame::Panel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
        StatusPanels[i]->setGeometry(left, 3, panelWidths[i], kStatusHeight - 5);
        left += panelWidths[i] + 6;
    }

    PUp1 = toolkit::MakePanel(Panel1, "PUp1", QRect(8, 4, 61, 33), QFrame::Raised);
    BOpen = FileButton(PUp1, "BOpen", 4, toolkit::Glyph::Open, "Открыть", "Открыть список");
    connect(BOpen, &QToolButton::clicked, this, [this] { BOpenClick(); });
    BSave = FileButton(PUp1, "BSave", 32, toolkit::Glyph::Save, "Сохранить", "Сохранить список");
    connect(BSave, &QToolButton::clicked, this, [this] { BSaveClick(); });
    PUp2 = toolkit::MakePanel(Panel1, "PUp2", QRect(414, 4, 267, 33), QFrame::Raised);

    POb = toolkit::MakePanel(Panel1, "POb", QRect(8, 40, 673, 469), QFrame::Raised);

    GProdagi = toolkit::MakeGroup(POb, "GProdagi", "Продажи:", QRect(2, 2, 669, 56));
    SProdagi = toolkit::MakeGrid(GProdagi, "SProdagi", QRect(5, 15, 658, 33), 32, 2);
    std::vector<int> dayWidths(32, 19);
    dayWidths[0] = 36;
    SProdagi->SetColWidths(0, dayWidths);
    SProdagi->SetScrollBarsVisible(false);

    GP = toolkit::MakeGroup(POb, "GP", "Накладные поступления:", QRect(2, 64, 332, 161));
    SPostupleniy = toolkit::MakeGrid(GP, "SPostupleniy", QRect(5, 16, 320, 137), 3, 2);
    SPostupleniy->SetColWidths(0, {45, 205, 47});
    SPostupleniy->SetEditable(true);

    GO = toolkit::MakeGroup(POb, "GO", "Накладные отписанные:", QRect(339, 64, 332, 161));
    SOtpisannye = toolkit::MakeGrid(GO, "SOtpisannye", QRect(5, 16, 320, 137), 3, 2);
    SOtpisannye->SetColWidths(0, {45, 208, 45});
    SOtpisannye->SetEditable(true);

    GPoisk = toolkit::MakeGroup(POb, "GPoisk", "Поиск:", QRect(2, 227, 255, 41));
    EPoisk = new QLineEdit(GPoisk);
    EPoisk->setObjectName("EPoisk");
    EPoisk->setGeometry(5, 15, 244, 21);
    toolkit::Colour(*EPoisk, QPalette::Base, toolkit::kSilver);
    connect(EPoisk, &QLineEdit::textChanged, this, [this] { EPoiskChange(); });

    SSpisok = toolkit::MakeGrid(POb, "SSpisok", QRect(6, 272, 661, 191), 7, 2);
    SSpisok->SetColWidths(0, {45, 280, 59, 75, 59, 58, 58});
    SSpisok->SetEditable(true);
    SSpisok->SetCellSource([this](int col, int row) { return ListCell(col, row); });

    RedProd = toolkit::MakePanel(POb, "RedProd", QRect(112, 56, 465, 89), QFrame::Raised);
    toolkit::Colour(*RedProd, QPalette::Window, toolkit::kSilver);
    // A picture only: the close cross of a title bar.
    BitBtn1 = toolkit::MakeButton(RedProd, "BitBtn1", "", QRect(438, 8, 20, 34));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    BitBtn1->setAccessibleName(QString::fromUtf8("Закрыть"));
    PNameProd = new QLabel(RedProd);
    PNameProd->setObjectName("PNameProd");
    PNameProd->setGeometry(8, 8, 430, 33);
    PNameProd->setAlignment(Qt::AlignCenter);
    // It shows a position's name, which is never markup.
    PNameProd->setTextFormat(Qt::PlainText);
    PNameProd->setFrameShape(QFrame::Panel);
    PNameProd->setFrameShadow(QFrame::Raised);
    toolkit::MakeBold(*PNameProd);
    Panel3 = toolkit::MakePanel(RedProd, "Panel3", QRect(8, 44, 449, 41), QFrame::Raised);
    CKol = new SpinEdit(Panel3);
    CKol->setObjectName("CKol");
    CKol->setGeometry(88, 8, 97, 22);
    BitBtn2 = toolkit::MakeBitButton(Panel3, "BitBtn2", "Ввести", QRect(264, 8, 97, 25), toolkit::Glyph::Ok);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // While the panel shows, Tab goes from the sales grid through the panel and then on as before.
    setTabOrder(SProdagi, CKol);
    setTabOrder(CKol, BitBtn2);
    setTabOrder(BitBtn2, BitBtn1);
    setTabOrder(BitBtn1, SPostupleniy);
    RedProd->hide();

    // Events of the grids.
    SSpisok->onSelectCell = [this](int c, int r, bool& can) { SSpisokSelectCell(c, r, can); };
    SSpisok->onClick = [this] { SSpisokClick(); };
    SProdagi->onSelectCell = [this](int c, int r, bool& can) { SProdagiSelectCell(c, r, can); };
    SProdagi->onClick = [this] { SProdagiClick(); };
    SPostupleniy->onSelectCell = [this](int c, int r, bool& can) { SPostupleniySelectCell(c, r, can); };
    SPostupleniy->onClick = [this] { SPostupleniyClick(); };
    SOtpisannye->onSelectCell = [this](int c, int r, bool& can) { SOtpisannyeSelectCell(c, r, can); };
    SOtpisannye->onClick = [this] { SOtpisannyeClick(); };

    const QString description = QString::fromUtf8("Файлы Мирвал");
    OpenFile = std::make_unique<toolkit::FileDialog>(this, toolkit::FileDialog::Kind::Open, description, "*.zmb");
    SaveFileAs = std::make_unique<toolkit::FileDialog>(this, toolkit::FileDialog::Kind::Save, description, "*.zmb");
}

void TForm1::FitClientArea() {
    // The client area is 690 x 536 below the menu bar.
    const int menuHeight = menuBar() != nullptr ? menuBar()->sizeHint().height() : 0;
    setFixedSize(kClientWidth, kClientHeight + menuHeight);
}

void TForm1::FormCreate() {
    table.itemCount = 0;
    SProdagi->SetCell(0, 0, QString::fromUtf8("Дата"));
    SProdagi->SetCell(0, 1, QString::fromUtf8("Кол"));
    for (int d = 1; d <= 31; ++d) {
        SProdagi->SetCell(d, 0, QString::number(d));
    }
    const char* listHeaders[7] = {"№", "Наименование", "В наличии", "Ост.на месяц", "Продано", "Получено", "Отписано"};
    for (int c = 0; c < 7; ++c) {
        SSpisok->SetCell(c, 0, QString::fromUtf8(listHeaders[c]));
    }
    const char* lineHeaders[3] = {"№", "Номер накладной", "Кол"};
    for (int c = 0; c < 3; ++c) {
        for (LineKind kind : kLineKinds) {
            LinesGrid(kind)->SetCell(c, 0, QString::fromUtf8(lineHeaders[c]));
        }
    }
    currentFileName = "NewFile.zmb";
    UpdateTitle();
}

void TForm1::UpdateTitle() {
    setWindowTitle(toolkit::TitleText(QString::fromUtf8(titlePrefix) + " - " + currentFileName));
}

void TForm1::FormActivate() {
    EPoisk->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::keyPressEvent(QKeyEvent* e) {
    // Enter presses the focused button, as in every dialog of the program, and stores from the
    // sales entry field as "Ввести" does. The controls leave Enter to their window.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QWidget* focus = focusWidget();
        if (auto* button = qobject_cast<QPushButton*>(focus); button != nullptr && button->isEnabled()) {
            e->accept();
            button->click();
            return;
        }
        if (focus == CKol) {
            e->accept();
            BitBtn2Click();
            return;
        }
    }
    ActivationHook<QMainWindow>::keyPressEvent(e);
}

void TForm1::closeEvent(QCloseEvent* e) {
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose) {
        e->accept();
    } else {
        e->ignore();
    }
}

int TForm1::CurrentIndex() const {
    return SSpisok->Row() - 1;
}

zemb& TForm1::Current() {
    return table[CurrentIndex()];
}

int TForm1::CurrentDay() const {
    return SProdagi->Col();
}

QString TForm1::ShownName() const {
    return SSpisok->Cell(1, SSpisok->Row());
}

void TForm1::OfferLastReceipt(const nakladnye& stored, ReceiptFrom from) {
    const QString number = toolkit::FromCp1251(stored.number);
    const QString note = toolkit::FromCp1251(stored.note);
    app.FNewPoz->OfferInvoice(number, from == ReceiptFrom::NewPosition ? std::nullopt : std::optional(note));
    // A receipt entered in the new-invoice dialog stays in its boxes as stored, so it is offered the other's only.
    if (from == ReceiptFrom::NewPosition) {
        app.FNewPost->ShowTexts(stored);
    }
}

int TForm1::CurrentLine(LineKind kind) const {
    return LinesGrid(kind)->Row() - 1;
}

StringGrid* TForm1::LinesGrid(LineKind kind) const {
    return kind == LineKind::Receipt ? SPostupleniy : SOtpisannye;
}

QPlainTextEdit* TForm1::NoteMemo(LineKind kind) const {
    return kind == LineKind::Receipt ? app.FPrimName->MNP : app.FOtpName->MNO;
}

void TForm1::RunCommand(const char* handler, void (TForm1::*run)()) {
    if (onCommand) {
        onCommand(handler);
    }
    (this->*run)();
}
