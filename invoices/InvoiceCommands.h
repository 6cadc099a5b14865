#pragma once

#include "ledger/Zemb.h"
#include "toolkit/LazyWindow.h"

#include <QString>

#include <functional>

class GoodsTable;
class ListChanges;
class MainView;
class TFNewPost;
class TFOtchetNakl;
class TFRedNakl;

// The receipt and dispatch invoice commands and the two invoice grids' events. Handlers are named as on the
// form; each receipt/dispatch pair is one function over the line kind.
class InvoiceCommands {
public:
    struct Windows {
        toolkit::LazyWindow<TFNewPost>& newInvoice;
        toolkit::LazyWindow<TFRedNakl>& editInvoice;
        toolkit::LazyWindow<TFOtchetNakl>& report;
        // Asks a question in the confirmation dialog; true when the user agreed.
        std::function<bool(const QString& question)> confirm;
        // Told the receipt line the new-invoice dialog stored, for the dialogs that offer it next.
        std::function<void(const nakladnye& stored)> receiptStored;
        // Told whether a note window shows, each time it is shown or hidden (the menus' check marks).
        std::function<void(LineKind kind, bool shown)> noteShown;
    };

    // Every change of the list goes through `changes`; the table is read through it too.
    InvoiceCommands(ListChanges& changes, MainView& view, Windows windows);

    void SPostupleniySelectCell(int col, int row, bool& canSelect);
    void SPostupleniyClick();
    void SOtpisannyeSelectCell(int col, int row, bool& canSelect);
    void SOtpisannyeClick();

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

    bool NoteShown(LineKind kind) const { return noteShown_[static_cast<int>(kind)]; }

private:
    void GridMoved();
    void AddLine(LineKind kind);
    void DeleteLine(LineKind kind);
    void EditLineOf(LineKind kind);
    void ShowReport(LineKind kind);
    void ToggleNote(LineKind kind);

    ListChanges& changes_;
    GoodsTable& table_;
    MainView& view_;
    Windows windows_;
    // Per kind, receipts first: whether its note window shows.
    bool noteShown_[2] = {false, false};
};
