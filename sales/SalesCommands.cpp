#include "sales/SalesCommands.h"

#include "ledger/MainView.h"
#include "sales/SalesOps.h"
#include "sales/TFOtchDey.h"
#include "toolkit/Messages.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include <QWidget>

#include <utility>

namespace {

// "12е число": the day with no space before the letter.
QString DayText(int day) {
    return QString::number(day) + QString::fromUtf8("е число");
}

} // namespace

SalesCommands::SalesCommands(GoodsTable& table, MainView& view, Panel panel, Windows windows)
    : table_(table), view_(view), panel_(panel), windows_(std::move(windows)) {}

void SalesCommands::SProdagiSelectCell(int, int, bool&) {
    view_.RefreshCurrent();
}

void SalesCommands::SProdagiClick() {
    view_.RefreshCurrent();
}

void SalesCommands::ShowSalesPanel(bool shown) {
    panelShown_ = shown;
    if (windows_.panelShown) {
        windows_.panelShown(shown);
    }
    QWidget& panel = *panel_.panel;
    if (shown) {
        panel.show();
        return;
    }
    // A panel that held the focus hands it to the sales grid, not to whatever follows it.
    QWidget* focus = panel.window()->focusWidget();
    const bool hadFocus = focus != nullptr && panel.isAncestorOf(focus);
    panel.hide();
    if (hadFocus) {
        view_.SalesGrid()->setFocus(Qt::OtherFocusReason);
    }
}

void SalesCommands::N40Click() {
    if (panelShown_) {
        ShowSalesPanel(false);
        return;
    }
    ShowSalesPanel(true);
    // With an empty list this shows the empty record of row 1, as every view does.
    view_.ShowSaleEntry();
}

void SalesCommands::BitBtn1Click() {
    ShowSalesPanel(false);
}

void SalesCommands::BitBtn2Click() {
    if (StoreSale(table_, view_.CurrentIndex(), view_.CurrentDay(), panel_.value->Value()) ==
        SalesStatus::NoPositions) {
        toolkit::ShowMessage("Не выбран товар :-((");
        return;
    }
    view_.RefreshList();
    view_.RefreshCurrent();
}

void SalesCommands::NDelProdagiClick() {
    if (table_.itemCount == 0) {
        toolkit::ShowMessage("Нечего удалять... :-((");
        return;
    }
    const int day = view_.CurrentDay();
    if (!windows_.confirm(QString::fromUtf8("Действительно удалить ВСЕ продажи за ") + DayText(day) + "?")) {
        return;
    }
    ClearDay(table_, day);
    view_.RefreshList();
    view_.RefreshCurrent();
}

void SalesCommands::NOtchetClick() {
    const int day = view_.CurrentDay();
    const DayReport report = MakeDayReport(table_, day);
    if (report.status == DayReportStatus::NoPositions) {
        toolkit::ShowMessage("Операция не возможна... :-((");
        return;
    }
    TFOtchDey& window = *windows_.dayReport;
    window.Fill(day, table_, report.rows);
    if (report.status == DayReportStatus::NoSales) {
        toolkit::ShowMessage(QString::fromUtf8("За ") + DayText(day) + QString::fromUtf8(" продаж не найдено!"));
        return;
    }
    if (toolkit::ShowModal(window) != toolkit::ModalResult::Cancel) {
        return;
    }
    // A name the user typed into the report may hold a character the list cannot: it matches nothing.
    const std::optional<std::string> name = toolkit::ToCp1251(window.SelectedName());
    if (!name) {
        return;
    }
    if (const std::optional<int> slot = FindFirstByName(table_, *name)) {
        // As if the user had moved there: the list scrolls and its selection events refresh the views.
        view_.ListGrid()->SetRow(*slot + 1);
    }
}

// A command over the whole month: refused on an empty list, asked first, answered with its own message when
// declined. Afterwards the edit-position window is refilled, since it would otherwise write the old opening back.
struct SalesCommands::MonthCommand {
    const char* empty;
    const char* question;
    const char* declined;
    SalesStatus (*run)(GoodsTable&);
};

void SalesCommands::RunMonthCommand(const MonthCommand& command) {
    if (table_.itemCount == 0) {
        toolkit::ShowMessage(command.empty);
        return;
    }
    if (!windows_.confirm(QString::fromUtf8(command.question))) {
        toolkit::ShowMessage(command.declined);
        return;
    }
    command.run(table_);
    view_.RefreshList();
    view_.RefreshCurrent();
    windows_.refillEditWindow();
}

void SalesCommands::NObnOstMesClick() {
    RunMonthCommand({"А нету позиций, что не видишь? :-)", "Обнуление остатков на начало месяца по всему списку...",
                     "Ну как хочешь... :-)", ZeroOpenings});
}

void SalesCommands::NNewMesClick() {
    RunMonthCommand({"Списка-то нет! :-((", "Вы уверены, что стоит начать новый месяц?", "О! Правильное решение! :-))",
                     StartNewMonth});
}
