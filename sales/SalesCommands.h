#pragma once

#include "sales/SalesOps.h"
#include "toolkit/LazyWindow.h"

#include <QString>

#include <functional>
#include <variant>

class ListChanges;
class MainView;
class QWidget;
class SpinEdit;
class TFOtchDey;
class SalesChartWindow;

// The sales and month commands, the sales entry panel and the sales grid's events. Handlers are named as on
// the form.
class SalesCommands {
public:
    struct Windows {
        toolkit::LazyWindow<TFOtchDey>& dayReport;
        // Asks a question in the confirmation dialog; true when the user agreed.
        std::function<bool(const QString& question)> confirm;
        // Fills the edit-position window anew from the current position.
        std::function<void()> refillEditWindow;
        // Told whether the sales entry panel shows, each time it is shown or hidden (the menus' check marks).
        std::function<void(bool shown)> panelShown;
        toolkit::LazyWindow<SalesChartWindow>& salesChart;
    };
    // The sales entry panel and its value box, owned by the main window.
    struct Panel {
        QWidget* panel = nullptr;
        SpinEdit* value = nullptr;
    };

    // Every change of the list goes through `changes`; the table is read through it too.
    SalesCommands(ListChanges& changes, MainView& view, Panel panel, Windows windows);

    void SProdagiSelectCell(int col, int row, bool& canSelect);
    void SProdagiClick();

    void N40Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void NDelProdagiClick();
    void NOtchetClick();
    void NObnOstMesClick();
    void NNewMesClick();
    // "График продаж": shows the sales chart beside the main window, which keeps the keyboard.
    void NSalesChartClick();
    // The view has shown the current position anew: the chart, while it shows, follows it.
    void CurrentShown();

    bool PanelShown() const { return panelShown_; }

    enum class Command;

private:
    using Status = std::variant<SalesStatus, DayReportStatus>;
    struct MonthCommand;
    void ShowRefusal(Command command, Status status) const;
    void ShowSalesPanel(bool shown);
    void RunMonthCommand(const MonthCommand& command);

    ListChanges& changes_;
    GoodsTable& table_;
    MainView& view_;
    Panel panel_;
    Windows windows_;
    // Whether the sales entry panel is open; the panel's own visibility turns false whenever the main window hides.
    bool panelShown_ = false;
    bool chartOpened_ = false;
};
