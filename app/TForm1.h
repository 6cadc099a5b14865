#pragma once

#include "ledger/Zemb.h"
#include "toolkit/ActivationHook.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class CsvCommands;
class FileCommands;
class GoodsCommands;
class GoodsTable;
class InvoiceCommands;
class RecoveryCommands;
class RecoveryWriter;
class MainView;
class MirvalApp;
class SalesCommands;
class ShellCommands;
class UndoCommands;
class StringGrid;
class SpinEdit;
class QFrame;
class GroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
struct MainMenus;

namespace toolkit {
class FileDialog;
}

// The start of the main window's title, ending in one space (UTF-8, a window text).
inline constexpr const char* titlePrefix = "Мирвал (ЗЕМБ) версия 2.2 ";

// The main window: its layout, its menus and the dispatch of their commands. What it shows is written by the
// main view (ledger/MainView); what its menu items, keys, buttons and grid events do, by the commands of each
// subsystem, which it builds and owns.
class TForm1 : public toolkit::ActivationHook<QMainWindow> {
    Q_OBJECT
public:
    explicit TForm1(MirvalApp& app);
    ~TForm1() override;

    MirvalApp& app;
    GoodsTable& table;

    // Every menu item and shortcut runs its command through here, once per choice or key press
    // (the menus and keys are bound in app/MainMenus.cpp, the keys held by app/ShortcutDispatcher).
    void RunCommand(const char* handler, const std::function<void()>& run);
    // Told the handler's name before each command runs (tests watch the dispatch through it).
    std::function<void(const char* handler)> onCommand;

    void FormActivate() override;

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

    // The rooms behind the window, built with it: the view of the table and each subsystem's commands.

    std::unique_ptr<MainView> view;
    std::unique_ptr<FileCommands> files;
    std::unique_ptr<CsvCommands> csv;
    std::unique_ptr<GoodsCommands> goods;
    std::unique_ptr<SalesCommands> sales;
    std::unique_ptr<InvoiceCommands> invoices;
    std::unique_ptr<ShellCommands> shell;
    std::unique_ptr<UndoCommands> undo;
    // Only while the program keeps a recovery store (KeepRecovery).
    std::unique_ptr<RecoveryCommands> recovery;

    // Hands every change of the list to `writer` from now on.
    void KeepRecovery(RecoveryWriter& writer);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildLayout();
    void BuildRooms();
    void ConnectEvents();
    // Defined with the menus (app/MainMenus.cpp): the main menu, pop-ups and shortcuts.
    void BuildMenus();
    // The grids' own menus, once the grids are built.
    void AttachPopups();
    void FitClientArea();
    // Gives the room beyond the designed client area to the goods list and the search box.
    void LayOutClientArea();
    void FormCreate();
    void UpdateTitle(const QString& path);
    // The undo and redo items after a change, an undo, a redo or an open.
    void UpdateUndoItems();
    // The receipt invoice entered last is offered by the new-position and the new-invoice dialog at their
    // next opening; the dialog it was entered in keeps its own note box as typed.
    enum class ReceiptFrom { NewPosition, NewInvoice };
    void OfferLastReceipt(const nakladnye& stored, ReceiptFrom from);
};
