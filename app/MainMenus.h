#pragma once

#include "ledger/Zemb.h"

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class ShortcutDispatcher;

// The main window's main menu, the pop-up menus of its four grids and every item, named as on the form.
// A submenu is a QMenu whose item in its parent menu is the QAction of the same name (N1 for N1Menu).
// Items show their shortcut as text only: the keys themselves belong to `shortcuts`.
struct MainMenus : QObject {
    explicit MainMenus(QObject* parent) : QObject(parent) {}

    // The check marks of the sales entry panel's two items, and of a note window's two items, show whether it shows.
    void SetSalesPanelChecked(bool shown);
    void SetNoteChecked(LineKind kind, bool shown);
    // The undo and redo items name what they would undo or redo, and are greyed when there is nothing.
    void SetUndoItems(const QString& undo, bool canUndo, const QString& redo, bool canRedo);

    QMenuBar* MainMenu1 = nullptr;
    ShortcutDispatcher* shortcuts = nullptr;

    // "Файл"
    QMenu* N1Menu = nullptr;
    QAction* N1 = nullptr;
    QAction* N44 = nullptr;
    QAction* N45 = nullptr;
    QAction* N46 = nullptr;
    QAction* NPrint = nullptr;
    QAction* N47 = nullptr;
    QAction* NExportCsv = nullptr;
    QAction* NImportCsv = nullptr;
    QAction* NCsvSeparator = nullptr;
    QAction* N48 = nullptr;

    // "Редактирование"
    QMenu* NRedMenu = nullptr;
    QAction* NRed = nullptr;
    QAction* NOtmenit = nullptr;
    QAction* NPovtorit = nullptr;
    QAction* N49 = nullptr;
    QMenu* NProdagiMenu = nullptr;
    QAction* NProdagi = nullptr;
    QAction* N7 = nullptr;
    QAction* N8 = nullptr;
    QAction* N9 = nullptr;
    QAction* N10 = nullptr;
    QMenu* N11Menu = nullptr;
    QAction* N11 = nullptr;
    QAction* N12 = nullptr;
    QAction* N14 = nullptr;
    QAction* N13 = nullptr;
    QAction* N15 = nullptr;
    QAction* N16 = nullptr;
    QAction* N17 = nullptr;
    QAction* N18 = nullptr;
    QAction* N19 = nullptr;
    QAction* N20 = nullptr;
    QMenu* N21Menu = nullptr;
    QAction* N21 = nullptr;
    QMenu* N22Menu = nullptr;
    QAction* N22 = nullptr;
    QAction* N23 = nullptr;
    QAction* N24 = nullptr;
    QAction* N25 = nullptr;
    QAction* N26 = nullptr;
    QAction* N27 = nullptr;
    QAction* N28 = nullptr;
    QMenu* N29Menu = nullptr;
    QAction* N29 = nullptr;
    QAction* N30 = nullptr;
    QAction* N31 = nullptr;
    QAction* N32 = nullptr;
    QAction* N33 = nullptr;
    QAction* N34 = nullptr;
    QAction* N35 = nullptr;

    // "Дополнительно"
    QMenu* N36Menu = nullptr;
    QAction* N36 = nullptr;
    QAction* N37 = nullptr;
    QAction* N42 = nullptr;
    QAction* N43 = nullptr;
    QMenu* N39Menu = nullptr;
    QAction* N39 = nullptr;
    QAction* N41 = nullptr;
    QAction* N40 = nullptr;
    QAction* NSalesChart = nullptr;

    // "Справка" acts directly, without a submenu.
    QAction* NHelp = nullptr;

    // Sales grid SProdagi
    QMenu* PopupMenuProdagi = nullptr;
    QAction* NRedaktirovat = nullptr;
    QAction* NDelProdagi = nullptr;
    QAction* N3 = nullptr;
    QAction* NOtchet = nullptr;

    // Goods list SSpisok
    QMenu* PopupMenuSpisok = nullptr;
    QAction* NNew = nullptr;
    QAction* NDelete = nullptr;
    QAction* NRedaktir = nullptr;
    QAction* N2 = nullptr;
    QAction* N38 = nullptr;
    QAction* NSortirovat = nullptr;
    QAction* NObnOstMes = nullptr;
    QAction* NNewMes = nullptr;
    QAction* N5 = nullptr;
    QAction* NDobPoisk = nullptr;

    // Receipts grid SPostupleniy
    QMenu* PopupMenuPostupleniy = nullptr;
    QAction* NNewNaklPost = nullptr;
    QAction* NDelNaklPost = nullptr;
    QAction* NRedNaklPost = nullptr;
    QAction* N4 = nullptr;
    QAction* NOtchetNaklPost = nullptr;
    QAction* NPrimNaklPost = nullptr;

    // Dispatches grid SOtpisannye
    QMenu* PopupMenuOtpis = nullptr;
    QAction* NNewNaklOtp = nullptr;
    QAction* NDelNaklOtp = nullptr;
    QAction* NRedNaklOtp = nullptr;
    QAction* N6 = nullptr;
    QAction* NOtchetNaklOtp = nullptr;
    QAction* NPrimNaklOtp = nullptr;
};
