#pragma once

#include "ledger/Zemb.h"
#include "toolkit/LazyWindow.h"

#include <QString>

#include <functional>
#include <memory>

class GoodsTable;
class ListChanges;
class MainView;
class QLineEdit;
class QWidget;
class TFNewPoz;
class TFRedPoz;
class UpperNames;

// The goods list's commands (new, delete, edit, sort, refresh), the search box and the goods list grid's
// events. Handlers are named as on the form.
class GoodsCommands {
public:
    struct Windows {
        toolkit::LazyWindow<TFNewPoz>& newPosition;
        toolkit::LazyWindow<TFRedPoz>& editPosition;
        // Asks a question in the confirmation dialog; true when the user agreed.
        std::function<bool(const QString& question)> confirm;
    };

    // Every change of the list goes through `changes`; the table is read through it too.
    GoodsCommands(ListChanges& changes, MainView& view, QLineEdit& search, Windows windows);
    ~GoodsCommands();

    // Told the receipt line a new position was stored with, for the dialogs that offer it next.
    std::function<void(const nakladnye& stored)> onReceiptStored;

    void SSpisokSelectCell(int col, int row, bool& canSelect);
    void SSpisokClick();
    void EPoiskChange();
    // F3, and Enter in the search box: the next position after the current one whose name holds the search
    // text, from the top again past the last.
    void FindNextClick();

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
    // What the edit-position window's buttons do in `mainWindow`; once, when that window is built.
    void ConnectEditWindow(TFRedPoz& window, QWidget& mainWindow);

private:
    ListChanges& changes_;
    GoodsTable& table_;
    MainView& view_;
    QLineEdit& search_;
    Windows windows_;
    // The search's upper-cased names, built at the first search.
    std::unique_ptr<UpperNames> upperNames_;
};
