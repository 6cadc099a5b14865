#include "app/TForm1.h"

#include "app/MainMenus.h"
#include "app/MirvalApp.h"
#include "app/ShellCommands.h"
#include "app/TFExit.h"
#include "changes/ListChanges.h"
#include "changes/RecoveryCommands.h"
#include "changes/UndoCommands.h"
#include "goods/GoodsCommands.h"
#include "goods/TFNewPoz.h"
#include "invoices/InvoiceCommands.h"
#include "invoices/TFNewPost.h"
#include "ledger/GoodsTable.h"
#include "ledger/MainView.h"
#include "ledger/TFOtpName.h"
#include "ledger/TFPrimName.h"
#include "listfile/CsvCommands.h"
#include "listfile/FileCommands.h"
#include "sales/SalesCommands.h"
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
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

constexpr int kClientWidth = 690;
constexpr int kClientHeight = 536;
constexpr int kStatusHeight = 19;
// The parts that take the room of a window larger than the designed one, as designed.
constexpr QRect kDesignedPOb(8, 40, 673, 469);
constexpr QRect kDesignedSearch(2, 227, 255, 41);
constexpr QRect kDesignedSearchBox(5, 15, 244, 21);
constexpr QRect kDesignedList(6, 272, 661, 191);
constexpr int kDesignedNameWidth = 280;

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
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The window goes to the screen before its parts are built: the window manager frames and maps it while they
    // are being built, and the first picture, painted when the program next reads its events, has them all.
    // The menus call into the rooms only when used, and give the window its height.
    BuildMenus();
    FitClientArea();
    UpdateTitle(QString::fromUtf16(FileCommands::kNewFileName));
    toolkit::CentreOnScreen(*this);
    // The splash comes up over it and takes the keyboard: the main window waits behind it unfocused, and is
    // activated when the splash goes, so its first picture is its only one until then.
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    BuildLayout();
    AttachPopups();
    BuildRooms();
    ConnectEvents();
    FormCreate();
    // Parts added to a window already on the screen show only when told.
    centralWidget()->show();
}

TForm1::~TForm1() {
    // The rooms go before the widgets: no grid event may reach them on the way.
    for (StringGrid* grid : {SSpisok, SProdagi, SPostupleniy, SOtpisannye}) {
        grid->onSelectCell = nullptr;
        grid->onClick = nullptr;
    }
}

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

    BSave = FileButton(PUp1, "BSave", 32, toolkit::Glyph::Save, "Сохранить", "Сохранить список");

    PUp2 = toolkit::MakePanel(Panel1, "PUp2", QRect(414, 4, 267, 33), QFrame::Raised);

    POb = toolkit::MakePanel(Panel1, "POb", kDesignedPOb, QFrame::Raised);

    // The sales grid scrolls sideways once its days widen past its width. Its box keeps room for the scroll bar
    // below it, taken from the invoice boxes, and the grid grows into that room while the bar shows.
    GProdagi = toolkit::MakeGroup(POb, "GProdagi", "Продажи:", QRect(2, 2, 669, 56));
    SProdagi = toolkit::MakeGrid(GProdagi, "SProdagi", QRect(5, 15, 658, 33), 32, 2);
    const int bar = SProdagi->horizontalScrollBar()->sizeHint().height();
    GProdagi->resize(669, 56 + bar);
    std::vector<int> dayWidths(32, 19);
    dayWidths[0] = 36;
    SProdagi->SetColWidths(0, dayWidths);
    SProdagi->SetScrollBarsVisible(true, false);
    connect(
        SProdagi->horizontalScrollBar(), &QScrollBar::rangeChanged, SProdagi,
        [this, bar](int, int last) { SProdagi->resize(658, 33 + (last > 0 ? bar : 0)); }, Qt::QueuedConnection);

    GP = toolkit::MakeGroup(POb, "GP", "Накладные поступления:", QRect(2, 64 + bar, 332, 161 - bar));
    SPostupleniy = toolkit::MakeGrid(GP, "SPostupleniy", QRect(5, 16, 320, 137 - bar), 3, 2);
    SPostupleniy->SetColWidths(0, {45, 205, 47});

    GO = toolkit::MakeGroup(POb, "GO", "Накладные отписанные:", QRect(339, 64 + bar, 332, 161 - bar));
    SOtpisannye = toolkit::MakeGrid(GO, "SOtpisannye", QRect(5, 16, 320, 137 - bar), 3, 2);
    SOtpisannye->SetColWidths(0, {45, 208, 45});

    GPoisk = toolkit::MakeGroup(POb, "GPoisk", "Поиск:", kDesignedSearch);
    EPoisk = new QLineEdit(GPoisk);
    EPoisk->setObjectName("EPoisk");
    EPoisk->setGeometry(kDesignedSearchBox);
    toolkit::Colour(*EPoisk, QPalette::Base, toolkit::kSilver);

    SSpisok = toolkit::MakeGrid(POb, "SSpisok", kDesignedList, 7, 2);
    SSpisok->SetColWidths(0, {45, kDesignedNameWidth, 59, 75, 59, 58, 58});
    // Only the name is typed into, for "Добавить в поиск"; a typed figure would look stored and is not.
    SSpisok->SetEditableCol(1);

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
    // While the panel shows, Tab goes from the sales grid through the panel and then on as before.
    setTabOrder(SProdagi, CKol);
    setTabOrder(CKol, BitBtn2);
    setTabOrder(BitBtn2, BitBtn1);
    setTabOrder(BitBtn1, SPostupleniy);
    RedProd->hide();

    const QString description = QString::fromUtf8("Файлы Мирвал");
    const QString typeName = QString::fromUtf8("Список товаров");
    OpenFile =
        std::make_unique<toolkit::FileDialog>(this, toolkit::FileDialog::Kind::Open, description, "*.zmb", typeName);
    SaveFileAs =
        std::make_unique<toolkit::FileDialog>(this, toolkit::FileDialog::Kind::Save, description, "*.zmb", typeName);
}

void TForm1::BuildRooms() {
    view = std::make_unique<MainView>(
        table, MainView::Widgets{SSpisok, SProdagi, SPostupleniy, SOtpisannye, PNameProd, CKol, [this](LineKind kind) {
                                     return kind == LineKind::Receipt ? app.FPrimName->MNP : app.FOtpName->MNO;
                                 }});
    const auto confirm = [this](const QString& question) { return app.FExit->Confirm(question); };
    const auto refillEditWindow = [this] { goods->RefillEditWindow(); };
    ListChanges& changes = app.changes;
    files = std::make_unique<FileCommands>(table, *view,
                                           FileCommands::Windows{*OpenFile, *SaveFileAs,
                                                                 [this](const QString& path) { UpdateTitle(path); },
                                                                 refillEditWindow, app.PrintRequest()});
    // Opening a list starts a new history; so does a file changed while it was read, which empties the list.
    files->opened = [this](const QString& path, ListError error) {
        if (error == ListError::None || error == ListError::ChangedWhileRead) {
            app.changes.StartHistory();
            UpdateUndoItems();
        }
        if (recovery) {
            recovery->Opened(path, error);
        }
    };
    files->saved = [this](const QString& path) {
        if (recovery) {
            recovery->Saved(path);
        }
    };
    files->beforeOpen = [this](const QString& path) { return recovery && recovery->BeforeOpen(path); };
    changes.onChange = [this](const ChangePtr& change, ListChanges::Step step) {
        if (recovery) {
            recovery->Changed(change, step);
        }
        UpdateUndoItems();
    };
    csv = std::make_unique<CsvCommands>(changes, *view, CsvCommands::Windows{this, app.FImportCsv, refillEditWindow});
    undo = std::make_unique<UndoCommands>(changes, *view, refillEditWindow);
    goods = std::make_unique<GoodsCommands>(changes, *view, *EPoisk,
                                            GoodsCommands::Windows{app.FNewPoz, app.FRedPoz, confirm});
    goods->onReceiptStored = [this](const nakladnye& stored) { OfferLastReceipt(stored, ReceiptFrom::NewPosition); };
    sales = std::make_unique<SalesCommands>(
        changes, *view, SalesCommands::Panel{RedProd, CKol},
        SalesCommands::Windows{app.FOtchDey, confirm, refillEditWindow,
                               [this](bool shown) { menus->SetSalesPanelChecked(shown); }, app.FSalesChart});
    // The sales chart follows whatever the view shows as the current position.
    view->currentShown = [this] { sales->CurrentShown(); };
    invoices = std::make_unique<InvoiceCommands>(
        changes, *view,
        InvoiceCommands::Windows{app.FNewPost, app.FRedNakl, app.FOtchetNakl, confirm,
                                 [this](const nakladnye& stored) { OfferLastReceipt(stored, ReceiptFrom::NewInvoice); },
                                 [this](LineKind kind, bool shown) { menus->SetNoteChecked(kind, shown); }});
    shell = std::make_unique<ShellCommands>(app, ShellCommands::Targets{EPoisk, SSpisok, SProdagi});
}

void TForm1::ConnectEvents() {
    connect(BOpen, &QToolButton::clicked, this, [this] { files->BOpenClick(); });
    connect(BSave, &QToolButton::clicked, this, [this] { files->BSaveClick(); });
    connect(EPoisk, &QLineEdit::textChanged, this, [this] { goods->EPoiskChange(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { sales->BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { sales->BitBtn2Click(); });
    SSpisok->onSelectCell = [this](int c, int r, bool& can) { goods->SSpisokSelectCell(c, r, can); };
    SSpisok->onClick = [this] { goods->SSpisokClick(); };
    SProdagi->onSelectCell = [this](int c, int r, bool& can) { sales->SProdagiSelectCell(c, r, can); };
    SProdagi->onClick = [this] { sales->SProdagiClick(); };
    SPostupleniy->onSelectCell = [this](int c, int r, bool& can) { invoices->SPostupleniySelectCell(c, r, can); };
    SPostupleniy->onClick = [this] { invoices->SPostupleniyClick(); };
    SOtpisannye->onSelectCell = [this](int c, int r, bool& can) { invoices->SOtpisannyeSelectCell(c, r, can); };
    SOtpisannye->onClick = [this] { invoices->SOtpisannyeClick(); };
}

void TForm1::FitClientArea() {
    // The client area is 690 x 536 below the menu bar at start, and never less.
    const int menuHeight = menuBar() != nullptr ? menuBar()->sizeHint().height() : 0;
    setMinimumSize(kClientWidth, kClientHeight + menuHeight);
    resize(kClientWidth, kClientHeight + menuHeight);
}

void TForm1::LayOutClientArea() {
    const QWidget* client = centralWidget();
    if (client == nullptr || SSpisok == nullptr) {
        return;
    }
    // Everything above the goods list keeps its place; the list grows down and right, its name column
    // taking the width, and the search box grows with it.
    const int wider = std::max(0, client->width() - kClientWidth);
    const int taller = std::max(0, client->height() - kClientHeight);
    Panel1->resize(kClientWidth + wider, kClientHeight - kStatusHeight + taller);
    StatusBar->setGeometry(0, kClientHeight - kStatusHeight + taller, kClientWidth + wider, kStatusHeight);
    POb->resize(kDesignedPOb.width() + wider, kDesignedPOb.height() + taller);
    GPoisk->resize(kDesignedSearch.width() + wider, GPoisk->height());
    EPoisk->resize(kDesignedSearchBox.width() + wider, EPoisk->height());
    SSpisok->resize(kDesignedList.width() + wider, kDesignedList.height() + taller);
    SSpisok->SetColWidth(1, kDesignedNameWidth + wider);
}

void TForm1::resizeEvent(QResizeEvent* e) {
    ActivationHook<QMainWindow>::resizeEvent(e);
    LayOutClientArea();
}

// The table is made before the main window, with no position in use.
void TForm1::FormCreate() {
    view->WriteHeaders();
    files->UpdateTitle();
}

void TForm1::UpdateTitle(const QString& path) {
    setWindowTitle(toolkit::TitleText(QString::fromUtf8(titlePrefix) + " - " + path));
}

void TForm1::KeepRecovery(RecoveryWriter& writer) {
    recovery = std::make_unique<RecoveryCommands>(
        app.changes, writer,
        RecoveryCommands::Windows{[this](const QString& question) { return app.FExit->Confirm(question); },
                                  [this](const QString& path) {
                                      files->ShowOpened(path);
                                      UpdateUndoItems();
                                  },
                                  [this] { return files->currentFileName; }});
}

void TForm1::UpdateUndoItems() {
    menus->SetUndoItems(undo->UndoText(), app.changes.NextUndo() != nullptr, undo->RedoText(),
                        app.changes.NextRedo() != nullptr);
}

// Moves the focus to the search box whichever control had it. The splash also calls this directly
// when the window is already active.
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
            sales->BitBtn2Click();
            return;
        }
        if (focus == EPoisk) {
            e->accept();
            goods->FindNextClick();
            return;
        }
    }
    // F3 finds the next match from any control of the window, as in other programs' search.
    if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
        e->accept();
        goods->FindNextClick();
        return;
    }
    ActivationHook<QMainWindow>::keyPressEvent(e);
}

void TForm1::closeEvent(QCloseEvent* e) {
    bool canClose = true;
    shell->FormCloseQuery(canClose);
    if (canClose) {
        e->accept();
    } else {
        e->ignore();
    }
}

// The stored texts are in code page 1251 and are converted before they reach the dialog.
void TForm1::OfferLastReceipt(const nakladnye& stored, ReceiptFrom from) {
    const QString number = toolkit::FromCp1251(stored.number);
    const QString note = toolkit::FromCp1251(stored.note);
    // An empty optional means that no note is offered, which is how a receipt from the
    // new-position dialog leaves that dialog's note alone.
    app.FNewPoz->OfferInvoice(number, from == ReceiptFrom::NewPosition ? std::nullopt : std::optional(note));
    // A receipt entered in the new-invoice dialog stays in its boxes as stored, so it is offered the other's only.
    if (from == ReceiptFrom::NewPosition) {
        app.FNewPost->ShowTexts(stored);
    }
}

void TForm1::RunCommand(const char* handler, const std::function<void()>& run) {
    if (onCommand) {
        onCommand(handler);
    }
    run();
}
