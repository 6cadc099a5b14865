/*
 * Builds the main window's menu bar and the pop-up menus of its four grids, and ties each command
 * item to the form's handler for it. BuildMenus fills a MainMenus through the short-lived
 * MenuBuilder, which makes the items and hands their letters to the ShortcutDispatcher. A click
 * and a key press are separate paths that meet in TForm1::RunCommand, both carrying the same
 * handler name and function. AttachPopups reads the menus BuildMenus made, so it has to run after
 * it. The setters of MainMenus keep check marks and undo captions in step wherever one command has
 * several items.
 */
#include "app/MainMenus.h"

#include "app/ShellCommands.h"
#include "app/ShortcutDispatcher.h"
#include "app/TForm1.h"
#include "changes/UndoCommands.h"
#include "goods/GoodsCommands.h"
#include "invoices/InvoiceCommands.h"
#include "listfile/CsvCommands.h"
#include "listfile/FileCommands.h"
#include "sales/SalesCommands.h"
#include "toolkit/StringGrid.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// A handler together with its name. The name is a string literal made by COMMAND, so the bare
// pointer stays valid in every copy that the connections and bindings keep.
struct Command {
    const char* name;
    ShortcutDispatcher::Handler run;
};

// The handler's own name goes with it, so what a dispatch reports can never disagree with what runs. `room` is
// the form's member that holds the handler's commands.
// clang-format off
#define COMMAND(room, handler) Command{#handler, [this] { room->handler(); }}
// clang-format on

class MenuBuilder {
public:
    // Keeps references only, for the length of one BuildMenus call; whatever outlives that call
    // must not refer to the builder itself.
    MenuBuilder(TForm1& form, ShortcutDispatcher& shortcuts) : form_(form), shortcuts_(shortcuts) {}

    // A submenu of the menu bar or of another menu.
    template <class Parent> QMenu* Submenu(Parent* parent, QAction*& item, const char* name, const char* caption) {
        // Parent is a template because QMenuBar and QMenu each have their own addMenu, with no
        // common base that declares it.
        QMenu* menu = parent->addMenu(QString::fromUtf8(caption));
        return Named(menu, item, name);
    }

    // The form is the parent, so it deletes the menu. The menu is added to no other menu and has
    // no item of its own; it shows only when AttachPopup's connection opens it.
    QMenu* Popup(const char* name) {
        auto* menu = new QMenu(&form_);
        menu->setObjectName(name);
        return menu;
    }

    // An item with an optional Ctrl+letter shortcut (0 for none).
    QAction* Item(QWidget* menu, const char* name, const char* caption, char letter, Command command) {
        // Captions are UTF-8 literals, so they need fromUtf8. With letter 'Z' the caption "Новая
        // запись" becomes "Новая запись", a tab, then "Ctrl+Z".
        QString text = QString::fromUtf8(caption);
        if (letter != 0) {
            // A tab puts the rest of the text in the menu's shortcut column.
            text += QStringLiteral("\tCtrl+") + QLatin1Char(letter);
            // A letter is bound once for each item that shows it: 'F' comes from both N7 and
            // NRedaktirovat. Items that share a letter must therefore name the same handler, as
            // they do now, or the key and one of the items would run different commands.
            shortcuts_.Bind(letter, command.name, command.run);
        }
        // addAction does not take ownership, so the menu is also made the action's parent and
        // deletes it. Taking a plain QWidget lets an item stand directly on the menu bar, as NHelp
        // does.
        auto* action = new QAction(text, menu);
        action->setObjectName(name);
        menu->addAction(action);
        // The connection outlives the builder, so it captures the form through this local
        // reference; capturing the builder's `this` would dangle once BuildMenus returns.
        TForm1& form = form_;
        QObject::connect(action, &QAction::triggered, &form, [&form, action, command](bool checked) {
            // A check mark shows what its command did, so clicking must not flip it on its own.
            if (action->isCheckable()) {
                // Qt has already flipped the mark when triggered arrives: an unchecked item comes
                // here with checked = true and is set back to false. setChecked emits toggled, not
                // triggered, so this does not call the handler again.
                action->setChecked(!checked);
            }
            // Runs after the mark is put back, so a mark the command sets itself is the one that
            // stays.
            form.RunCommand(command.name, command.run);
        });
        return action;
    }

    // Making the item checkable after Item has connected it is fine, since the connection asks
    // isCheckable at each click. The item starts unchecked.
    QAction* CheckItem(QWidget* menu, const char* name, const char* caption, char letter, Command command) {
        QAction* action = Item(menu, name, caption, letter, command);
        action->setCheckable(true);
        return action;
    }

    QAction* Separator(QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(name);
        return action;
    }

private:
    // Names the pair after one another: "N1" gives a menu called "N1Menu" and an item called "N1".
    // The item is the menu's own menuAction, so it belongs to the menu and must not be deleted
    // separately.
    static QMenu* Named(QMenu* menu, QAction*& item, const char* name) {
        menu->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
        item = menu->menuAction();
        item->setObjectName(name);
        return menu;
    }

    TForm1& form_;
    ShortcutDispatcher& shortcuts_;
};

// Without the CustomContextMenu policy the grid would not emit the signal at all. The menu is the
// connection's context object, so the connection ends with whichever of the two is destroyed
// first. popup returns at once and does not wait for a choice.
void AttachPopup(StringGrid* grid, QMenu* menu) {
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the click in its viewport's coordinates.
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint& pos) { menu->popup(grid->viewport()->mapToGlobal(pos)); });
}

} // namespace

// One command has an item in the menu bar and one in the sales grid's pop-up; both are set here so
// that they cannot differ. Setting a mark does not run the command, because items listen to
// triggered only.
void MainMenus::SetSalesPanelChecked(bool shown) {
    NRedaktirovat->setChecked(shown);
    N7->setChecked(shown);
}

// Any kind other than Receipt is taken as the dispatch note. N28 and N35 run the same two commands
// but are plain items, so they have no mark to set.
void MainMenus::SetNoteChecked(LineKind kind, bool shown) {
    const bool receipt = kind == LineKind::Receipt;
    (receipt ? N40 : N41)->setChecked(shown);
    (receipt ? NPrimNaklPost : NPrimNaklOtp)->setChecked(shown);
}

// The key names are appended here, so callers pass the bare caption, and the comparison below is
// made with the key name included. Greying touches the item only: the keys are bound to the
// handlers without reference to these actions.
void MainMenus::SetUndoItems(const QString& undo, bool canUndo, const QString& redo, bool canRedo) {
    const QString undoText = undo + QStringLiteral("\tAlt+Backspace");
    const QString redoText = redo + QStringLiteral("\tCtrl+Shift+Z");
    // Only what differs is set: each change of an item's text lays its menu out again.
    if (NOtmenit->text() != undoText) {
        NOtmenit->setText(undoText);
    }
    if (NPovtorit->text() != redoText) {
        NPovtorit->setText(redoText);
    }
    NOtmenit->setEnabled(canUndo);
    NPovtorit->setEnabled(canRedo);
}

// Items appear in the order they are created, so moving a line moves the item. The command lambdas
// capture the form and read members such as `files` or `goods` when they run, so those objects are
// needed by the first command, not while the menus are built.
void TForm1::BuildMenus() {
    menus = new MainMenus(this);
    MainMenus& m = *menus;
    // The dispatcher is given RunCommand as its way to run a handler, so a key goes through the
    // same function as a click.
    m.shortcuts = new ShortcutDispatcher(
        *this, [this](const char* name, const ShortcutDispatcher::Handler& run) { RunCommand(name, run); });
    MenuBuilder b(*this, *m.shortcuts);

    m.MainMenu1 = menuBar();
    m.MainMenu1->setObjectName("MainMenu1");

    m.N1Menu = b.Submenu(m.MainMenu1, m.N1, "N1", "Файл");
    m.N44 = b.Item(m.N1Menu, "N44", "Открыть", 0, COMMAND(files, BOpenClick));
    m.N45 = b.Item(m.N1Menu, "N45", "Сохранить", 0, COMMAND(files, BSaveClick));
    m.N46 = b.Item(m.N1Menu, "N46", "Сахранить как", 0, COMMAND(files, SaveAsClick));
    m.NPrint = b.Item(m.N1Menu, "NPrint", "Печать...", 0, COMMAND(files, NPrintClick));
    m.N47 = b.Separator(m.N1Menu, "N47");
    m.NExportCsv = b.Item(m.N1Menu, "NExportCsv", "Экспорт в CSV...", 0, COMMAND(csv, NExportCsvClick));
    m.NImportCsv = b.Item(m.N1Menu, "NImportCsv", "Импорт из CSV...", 0, COMMAND(csv, NImportCsvClick));
    m.NCsvSeparator = b.Separator(m.N1Menu, "NCsvSeparator");
    m.N48 = b.Item(m.N1Menu, "N48", "Выход", 0, COMMAND(shell, ExitClick));

    m.NRedMenu = b.Submenu(m.MainMenu1, m.NRed, "NRed", "Редактирование");
    m.NOtmenit = b.Item(m.NRedMenu, "NOtmenit", "Отменить", 0, COMMAND(undo, NOtmenitClick));
    m.NPovtorit = b.Item(m.NRedMenu, "NPovtorit", "Повторить", 0, COMMAND(undo, NPovtoritClick));
    m.N49 = b.Separator(m.NRedMenu, "N49");
    // Keys of their own beside the Ctrl+letters, which are all taken: Ctrl+Z stays the new position.
    m.shortcuts->Bind(QKeyCombination(Qt::AltModifier, Qt::Key_Backspace), "NOtmenitClick",
                      [this] { undo->NOtmenitClick(); });
    // Redo answers to two combinations, Ctrl+Shift+Z and Alt+Shift+Backspace; the item's text
    // shows just the first.
    for (const QKeyCombination keys : {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z),
                                       QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Backspace)}) {
        m.shortcuts->Bind(keys, "NPovtoritClick", [this] { undo->NPovtoritClick(); });
    }
    // Needs NOtmenit and NPovtorit to exist already. It adds the key names that Item left out, as
    // both were made with letter 0, and greys both items until there is something to undo or redo.
    m.SetUndoItems(QString::fromUtf8("Отменить"), false, QString::fromUtf8("Повторить"), false);
    m.NProdagiMenu = b.Submenu(m.NRedMenu, m.NProdagi, "NProdagi", "Продажи");
    m.N7 = b.CheckItem(m.NProdagiMenu, "N7", "Окно редактирования", 'F', COMMAND(sales, N40Click));
    m.N8 = b.Item(m.NProdagiMenu, "N8", "Удалить ВСЕ продажи за день", 'G', COMMAND(sales, NDelProdagiClick));
    m.N9 = b.Separator(m.NProdagiMenu, "N9");
    m.N10 = b.Item(m.NProdagiMenu, "N10", "Отчет за день", 'H', COMMAND(sales, NOtchetClick));
    m.N11Menu = b.Submenu(m.NRedMenu, m.N11, "N11", "Список");
    m.N12 = b.Item(m.N11Menu, "N12", "Новая запись", 'Z', COMMAND(goods, NNewClick));
    m.N14 = b.Item(m.N11Menu, "N14", "Удалить запись", 'X', COMMAND(goods, NDeleteClick));
    m.N13 = b.Item(m.N11Menu, "N13", "Редактировать записи", 'C', COMMAND(goods, NRedaktirClick));
    m.N15 = b.Separator(m.N11Menu, "N15");
    // The same sort as the goods list's pop-up item of the same caption.
    m.N16 = b.Item(m.N11Menu, "N16", "Упорядочить список А->Я", 0, COMMAND(goods, NSortirovatClick));
    // This item and the next stand in the goods list's menu, but their handlers belong to `sales`.
    m.N17 = b.Item(m.N11Menu, "N17", "Обнулить ВСЕ ост.на месяц", 0, COMMAND(sales, NObnOstMesClick));
    m.N18 = b.Item(m.N11Menu, "N18", "Начать новый месяц", 0, COMMAND(sales, NNewMesClick));
    m.N19 = b.Separator(m.N11Menu, "N19");
    m.N20 = b.Item(m.N11Menu, "N20", "Добавить в поиск", 'V', COMMAND(goods, NDobPoiskClick));
    m.N21Menu = b.Submenu(m.NRedMenu, m.N21, "N21", "Накладные");
    m.N22Menu = b.Submenu(m.N21Menu, m.N22, "N22", "Поступления");
    m.N23 = b.Item(m.N22Menu, "N23", "Добавить накладную", 'Q', COMMAND(invoices, NNewNaklPostClick));
    m.N24 = b.Item(m.N22Menu, "N24", "Удалить накладную", 'W', COMMAND(invoices, NDelNaklPostClick));
    m.N25 = b.Item(m.N22Menu, "N25", "Редактировать накладную", 'E', COMMAND(invoices, NRedNaklPostClick));
    m.N26 = b.Separator(m.N22Menu, "N26");
    m.N27 = b.Item(m.N22Menu, "N27", "Отчет по накладной", 'R', COMMAND(invoices, NOtchetNaklPostClick));
    m.N28 = b.Item(m.N22Menu, "N28", "Показать примечание", 'O', COMMAND(invoices, NPrimNaklPostClick));
    m.N29Menu = b.Submenu(m.N21Menu, m.N29, "N29", "Отписанные");
    m.N30 = b.Item(m.N29Menu, "N30", "Отписать накладную", 'T', COMMAND(invoices, NNewNaklOtpClick));
    m.N31 = b.Item(m.N29Menu, "N31", "Удалить накладную", 'Y', COMMAND(invoices, NDelNaklOtpClick));
    m.N32 = b.Item(m.N29Menu, "N32", "Редактировать накладную", 'U', COMMAND(invoices, NRedNaklOtpClick));
    m.N33 = b.Separator(m.N29Menu, "N33");
    m.N34 = b.Item(m.N29Menu, "N34", "Отчет по накладной", 'I', COMMAND(invoices, NOtchetNaklOtpClick));
    m.N35 = b.Item(m.N29Menu, "N35", "Показать примечание", 'P', COMMAND(invoices, NPrimNaklOtpClick));

    m.N36Menu = b.Submenu(m.MainMenu1, m.N36, "N36", "Дополнительно");
    m.N37 = b.Item(m.N36Menu, "N37", "Поиск", 'A', COMMAND(shell, N37Click));
    m.N42 = b.Item(m.N36Menu, "N42", "Список", 'S', COMMAND(shell, N42Click));
    m.N43 = b.Item(m.N36Menu, "N43", "Продажи", 'D', COMMAND(shell, N43Click));
    m.N39Menu = b.Submenu(m.N36Menu, m.N39, "N39", "Окно");
    // The third item with 'P', after N35 and alongside NPrimNaklOtp. Being checkable, this one and
    // N40 show the state that SetNoteChecked gives them.
    m.N41 = b.CheckItem(m.N39Menu, "N41", "Примечание к накл.отписаным", 'P', COMMAND(invoices, NPrimNaklOtpClick));
    m.N40 = b.CheckItem(m.N39Menu, "N40", "Примечание к накл.поступления", 'O', COMMAND(invoices, NPrimNaklPostClick));
    m.NSalesChart = b.Item(m.N36Menu, "NSalesChart", "График продаж", 0, COMMAND(sales, NSalesChartClick));

    // Sits on the bar itself, so a click runs the command instead of opening a menu.
    m.NHelp = b.Item(m.MainMenu1, "NHelp", "Справка", 0, COMMAND(shell, NHelpClick));

    // The pop-ups get actions of their own instead of sharing those of the menu bar. A changed
    // letter or handler must be changed in both places, and a check mark must be set on both
    // items.
    m.PopupMenuProdagi = b.Popup("PopupMenuProdagi");
    m.NRedaktirovat =
        b.CheckItem(m.PopupMenuProdagi, "NRedaktirovat", "Окно редактирования", 'F', COMMAND(sales, N40Click));
    m.NDelProdagi =
        b.Item(m.PopupMenuProdagi, "NDelProdagi", "Удалить ВСЕ продажи за день", 'G', COMMAND(sales, NDelProdagiClick));
    m.N3 = b.Separator(m.PopupMenuProdagi, "N3");
    m.NOtchet = b.Item(m.PopupMenuProdagi, "NOtchet", "Отчет за день", 'H', COMMAND(sales, NOtchetClick));

    m.PopupMenuSpisok = b.Popup("PopupMenuSpisok");
    m.NNew = b.Item(m.PopupMenuSpisok, "NNew", "Новая запись", 'Z', COMMAND(goods, NNewClick));
    m.NDelete = b.Item(m.PopupMenuSpisok, "NDelete", "Удалить запись", 'X', COMMAND(goods, NDeleteClick));
    m.NRedaktir = b.Item(m.PopupMenuSpisok, "NRedaktir", "Редактировать запись", 'C', COMMAND(goods, NRedaktirClick));
    m.N2 = b.Separator(m.PopupMenuSpisok, "N2");
    // The one command of this pop-up that has no counterpart in the menu bar.
    m.N38 = b.Item(m.PopupMenuSpisok, "N38", "Обновить", 0, COMMAND(goods, N38Click));
    m.NSortirovat =
        b.Item(m.PopupMenuSpisok, "NSortirovat", "Упорядочить список А->Я", 0, COMMAND(goods, NSortirovatClick));
    m.NObnOstMes =
        b.Item(m.PopupMenuSpisok, "NObnOstMes", "Обнулить ВСЕ ост.на месяц", 0, COMMAND(sales, NObnOstMesClick));
    m.NNewMes = b.Item(m.PopupMenuSpisok, "NNewMes", "Начать новый месяц", 0, COMMAND(sales, NNewMesClick));
    m.N5 = b.Separator(m.PopupMenuSpisok, "N5");
    m.NDobPoisk = b.Item(m.PopupMenuSpisok, "NDobPoisk", "Добавить в поиск", 'V', COMMAND(goods, NDobPoiskClick));

    m.PopupMenuPostupleniy = b.Popup("PopupMenuPostupleniy");
    m.NNewNaklPost =
        b.Item(m.PopupMenuPostupleniy, "NNewNaklPost", "Добавить накладную", 'Q', COMMAND(invoices, NNewNaklPostClick));
    m.NDelNaklPost =
        b.Item(m.PopupMenuPostupleniy, "NDelNaklPost", "Удалить накладную", 'W', COMMAND(invoices, NDelNaklPostClick));
    m.NRedNaklPost = b.Item(m.PopupMenuPostupleniy, "NRedNaklPost", "Редактировать накладную", 'E',
                            COMMAND(invoices, NRedNaklPostClick));
    m.N4 = b.Separator(m.PopupMenuPostupleniy, "N4");
    m.NOtchetNaklPost = b.Item(m.PopupMenuPostupleniy, "NOtchetNaklPost", "Отчет по накладной", 'R',
                               COMMAND(invoices, NOtchetNaklPostClick));
    // Checkable here, while N28 in the menu bar runs the same command as a plain item;
    // SetNoteChecked pairs this one with N40.
    m.NPrimNaklPost = b.CheckItem(m.PopupMenuPostupleniy, "NPrimNaklPost", "Показывать примечание", 'O',
                                  COMMAND(invoices, NPrimNaklPostClick));

    m.PopupMenuOtpis = b.Popup("PopupMenuOtpis");
    m.NNewNaklOtp =
        b.Item(m.PopupMenuOtpis, "NNewNaklOtp", "Отписать накладную", 'T', COMMAND(invoices, NNewNaklOtpClick));
    m.NDelNaklOtp =
        b.Item(m.PopupMenuOtpis, "NDelNaklOtp", "Удалить накладную", 'Y', COMMAND(invoices, NDelNaklOtpClick));
    m.NRedNaklOtp =
        b.Item(m.PopupMenuOtpis, "NRedNaklOtp", "Редактировать накладную", 'U', COMMAND(invoices, NRedNaklOtpClick));
    m.N6 = b.Separator(m.PopupMenuOtpis, "N6");
    m.NOtchetNaklOtp =
        b.Item(m.PopupMenuOtpis, "NOtchetNaklOtp", "Отчет по накладной", 'I', COMMAND(invoices, NOtchetNaklOtpClick));
    m.NPrimNaklOtp = b.CheckItem(m.PopupMenuOtpis, "NPrimNaklOtp", "Показывать примечание", 'P',
                                 COMMAND(invoices, NPrimNaklOtpClick));
}

// Reads `menus` and the four grids without a check, so both must exist by now. Each grid gets
// exactly one pop-up; a second call would connect every grid twice.
void TForm1::AttachPopups() {
    AttachPopup(SProdagi, menus->PopupMenuProdagi);
    AttachPopup(SSpisok, menus->PopupMenuSpisok);
    AttachPopup(SPostupleniy, menus->PopupMenuPostupleniy);
    AttachPopup(SOtpisannye, menus->PopupMenuOtpis);
}

#undef COMMAND
