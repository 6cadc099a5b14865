#pragma once

#include "ledger/Zemb.h"
#include "toolkit/ActivationHook.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class GoodsTable;
class MirvalApp;
class StringGrid;
class TFRedPoz;
class SpinEdit;
class QFrame;
class GroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class UpperNames;
struct MainMenus;

namespace toolkit {
class FileDialog;
}

// The start of the main window's title, ending in one space (UTF-8, a window text).
inline constexpr const char* titlePrefix = "Мирвал (ЗЕМБ) версия 2.2 ";

// The main window. Its command handlers and grid events are defined beside their subsystems
// (listfile/, goods/, sales/, invoices/); the views in ledger/Views.cpp.
class TForm1 : public toolkit::ActivationHook<QMainWindow> {
    Q_OBJECT
public:
    explicit TForm1(MirvalApp& app);
    ~TForm1() override;

    MirvalApp& app;
    GoodsTable& table;
    // The path the save command writes to; it stands at the end of the title.
    QString currentFileName;

    // The current things every command works from.
    int CurrentIndex() const;
    zemb& Current();
    int CurrentDay() const;
    // Receipts and dispatches: the current line, the grid and the note memo of a kind.
    int CurrentLine(LineKind kind) const;
    StringGrid* LinesGrid(LineKind kind) const;
    QPlainTextEdit* NoteMemo(LineKind kind) const;
    // The goods list's name cell of the current row as it shows, typed text included.
    QString ShownName() const;
    // The receipt invoice entered last is offered by the new-position and the new-invoice dialog at their
    // next opening; the dialog it was entered in keeps its own note box as typed.
    enum class ReceiptFrom { NewPosition, NewInvoice };
    void OfferLastReceipt(const nakladnye& stored, ReceiptFrom from);
    // Rebuilds the title from titlePrefix and currentFileName.
    void UpdateTitle();
    // What the edit-position window's buttons do in the main window (goods/GoodsCommands.cpp); once, when that
    // window is built.
    void ConnectEditWindow(TFRedPoz& window);

    // Every menu item and shortcut runs its command through here, once per choice or key press
    // (the menus and keys are bound in app/MainMenus.cpp, the keys held by app/ShortcutDispatcher).
    void RunCommand(const char* handler, void (TForm1::*run)());
    // Told the handler's name before each command runs (tests watch the dispatch through it).
    std::function<void(const char* handler)> onCommand;

    // Views (ledger)
    void RefreshList();
    void RefreshCurrent();
    std::optional<QString> ListCell(int col, int row) const;
    // The sales entry panel's caption and value for the current position and day.
    void ShowSaleEntry();

    // Events
    void FormCreate();
    void FormActivate() override;
    void FormCloseQuery(bool& canClose);
    void SSpisokSelectCell(int col, int row, bool& canSelect);
    void SSpisokClick();
    void SProdagiSelectCell(int col, int row, bool& canSelect);
    void SProdagiClick();
    void SPostupleniySelectCell(int col, int row, bool& canSelect);
    void SPostupleniyClick();
    void SOtpisannyeSelectCell(int col, int row, bool& canSelect);
    void SOtpisannyeClick();
    void EPoiskChange();
    void BitBtn1Click();
    void BitBtn2Click();

    // File commands (listfile)
    void BOpenClick();
    // The open command from the moment the user has chosen `path`.
    void OpenChosenFile(const QString& path);
    void BSaveClick();
    void SaveAsClick();
    // Shell (app)
    void ExitClick();
    void NHelpClick();
    void N37Click();
    void N42Click();
    void N43Click();
    // Goods list (goods)
    void NNewClick();
    void NDeleteClick();
    void NRedaktirClick();
    void NSortirovatClick();
    void N38Click();
    void NDobPoiskClick();
    // Fills the edit-position window from the current position; never shows or focuses it.
    void RefillEditWindow();
    // The edit-position window's "Все ОК!": its boxes into the current position.
    void StoreEditWindow();
    // Sales and month (sales)
    void N40Click();
    void NDelProdagiClick();
    void NOtchetClick();
    void NObnOstMesClick();
    void NNewMesClick();
    // Invoices (invoices)
    void NNewNaklPostClick();
    void NDelNaklPostClick();
    void NRedNaklPostClick();
    void NOtchetNaklPostClick();
    void NPrimNaklPostClick();
    void NNewNaklOtpClick();
    void NDelNaklOtpClick();
    void NRedNaklOtpClick();
    void NOtchetNaklOtpClick();
    void NPrimNaklOtpClick();

    // Controls, named as on the form.
    QWidget* StatusBar = nullptr;
    QLabel* StatusPanels[4] = {};
    QFrame* Panel1 = nullptr;
    QFrame* PUp1 = nullptr;
    QToolButton* BOpen = nullptr;
    QToolButton* BSave = nullptr;
    QFrame* PUp2 = nullptr;
    QFrame* POb = nullptr;
    GroupBox* GProdagi = nullptr;
    StringGrid* SProdagi = nullptr;
    GroupBox* GP = nullptr;
    StringGrid* SPostupleniy = nullptr;
    GroupBox* GO = nullptr;
    StringGrid* SOtpisannye = nullptr;
    GroupBox* GPoisk = nullptr;
    QLineEdit* EPoisk = nullptr;
    StringGrid* SSpisok = nullptr;
    QFrame* RedProd = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* PNameProd = nullptr;
    QFrame* Panel3 = nullptr;
    SpinEdit* CKol = nullptr;
    QPushButton* BitBtn2 = nullptr;
    std::unique_ptr<toolkit::FileDialog> OpenFile;
    std::unique_ptr<toolkit::FileDialog> SaveFileAs;
    MainMenus* menus = nullptr;
    // The search's upper-cased names, built at the first search (goods/).
    std::unique_ptr<UpperNames> upperNames;

    // What the views last wrote of the current position's lines, per kind: a refresh that finds the same lines
    // in the table, and a grid or memo nobody has written since, leaves them alone (ledger/Views.cpp). Each day
    // move refreshes twice, and the lines are most of a refresh's texts.
    struct ShownLines {
        bool valid = false;
        uint64_t gridVersion = 0;
        int32_t count = 0;
        std::array<ShortText, kMaxLines> numbers;
        std::array<int32_t, kMaxLines> quantities{};
    };
    struct ShownNote {
        bool valid = false;
        int revision = 0;
        ShortText note;
    };

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildLayout();
    // Defined with the menus (app/MainMenus.cpp): the main menu, pop-ups and shortcuts.
    void BuildMenus();
    void FitClientArea();
    // Shows or hides the sales entry panel with the check marks of its two menu items.
    void ShowSalesPanel(bool shown);
    // Both invoice grids' select-cell and click events (invoices/InvoiceCommands.cpp).
    void InvoiceGridMoved();

    // Per kind, receipts first.
    ShownLines shownLines_[2];
    ShownNote shownNotes_[2];
};
