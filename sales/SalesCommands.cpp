#include "sales/SalesCommands.h"

#include "changes/ListChanges.h"
#include "ledger/MainView.h"
#include "ledger/MessageTexts.h"
#include "sales/SalesChartWindow.h"
#include "sales/SalesOps.h"
#include "sales/TFOtchDey.h"
#include "toolkit/Messages.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include <QWidget>

#include <utility>
#include <variant>

// The sales commands whose refusals are told: each says an empty list in words of its own.
enum class SalesCommands::Command { StoreSale, ClearDay, DayReport, ZeroOpenings, NewMonth };

namespace {

// "12е число": the day with no space before the letter.
QString DayText(int day) {
    return QString::number(day) + QString::fromUtf8(texts::kDaySuffix);
}

QString EmptyListText(SalesCommands::Command command) {
    using Command = SalesCommands::Command;
    switch (command) {
    case Command::StoreSale:
        return QString::fromUtf8(texts::kNoGoodsChosen);
    case Command::ClearDay:
        return QString::fromUtf8(texts::kNothingToDelete);
    case Command::DayReport:
        return QString::fromUtf8(texts::kNoOperation);
    case Command::ZeroOpenings:
        return QString::fromUtf8(texts::kZeroOpeningsEmpty);
    case Command::NewMonth:
        break;
    }
    return QString::fromUtf8(texts::kNewMonthEmpty);
}

} // namespace

// Every refusal of the sales commands is told here, from what the table operation or its check gave.
void SalesCommands::ShowRefusal(Command command, Status status) const {
    const bool noSales = std::holds_alternative<DayReportStatus>(status) &&
                         std::get<DayReportStatus>(status) == DayReportStatus::NoSales;
    if (noSales) {
        const int day = view_.CurrentDay();
        toolkit::ShowMessage(QString::fromUtf8(texts::kNoSalesOnDay[0]) + DayText(day) +
                             QString::fromUtf8(texts::kNoSalesOnDay[1]));
        return;
    }
    toolkit::ShowMessage(EmptyListText(command));
}

SalesCommands::SalesCommands(ListChanges& changes, MainView& view, Panel panel, Windows windows)
    : changes_(changes), table_(changes.table), view_(view), panel_(panel), windows_(std::move(windows)) {}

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
    // The quantity is what comes next: the keys go into it, over what it shows.
    panel_.value->setFocus(Qt::OtherFocusReason);
    panel_.value->selectAll();
}

void SalesCommands::BitBtn1Click() {
    ShowSalesPanel(false);
}

void SalesCommands::BitBtn2Click() {
    if (const SalesStatus status = changes_.StoreSale(view_.CurrentIndex(), view_.CurrentDay(), panel_.value->Value());
        status != SalesStatus::Done) {
        ShowRefusal(Command::StoreSale, status);
        return;
    }
    view_.RefreshList();
    view_.RefreshCurrent();
}

void SalesCommands::NDelProdagiClick() {
    if (const SalesStatus status = CheckPositions(table_); status != SalesStatus::Done) {
        ShowRefusal(Command::ClearDay, status);
        return;
    }
    const int day = view_.CurrentDay();
    if (!windows_.confirm(QString::fromUtf8(texts::kClearDayQuestion[0]) + DayText(day) +
                          QString::fromUtf8(texts::kClearDayQuestion[1]))) {
        return;
    }
    if (const SalesStatus status = changes_.ClearDay(day); status != SalesStatus::Done) {
        ShowRefusal(Command::ClearDay, status);
        return;
    }
    view_.RefreshList();
    view_.RefreshCurrent();
}

void SalesCommands::NOtchetClick() {
    const int day = view_.CurrentDay();
    const DayReport report = MakeDayReport(table_, day);
    if (report.status == DayReportStatus::NoPositions) {
        ShowRefusal(Command::DayReport, report.status);
        return;
    }
    TFOtchDey& window = *windows_.dayReport;
    window.Fill(day, table_, report.rows);
    // The report shows its caption and rows even when it finds nothing to show them for.
    if (report.status == DayReportStatus::NoSales) {
        ShowRefusal(Command::DayReport, report.status);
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
    Command command;
    const char* question;
    const char* declined;
    SalesStatus (ListChanges::*run)();
};

void SalesCommands::RunMonthCommand(const MonthCommand& command) {
    if (const SalesStatus status = CheckPositions(table_); status != SalesStatus::Done) {
        ShowRefusal(command.command, status);
        return;
    }
    // While the user reads the question, the storage a new month is built in is made ready.
    if (command.command == Command::NewMonth) {
        changes_.ReadyForNewMonth();
    }
    if (!windows_.confirm(QString::fromUtf8(command.question))) {
        toolkit::ShowMessage(command.declined);
        return;
    }
    if (const SalesStatus status = (changes_.*command.run)(); status != SalesStatus::Done) {
        ShowRefusal(command.command, status);
        return;
    }
    view_.RefreshList();
    view_.RefreshCurrent();
    windows_.refillEditWindow();
}

void SalesCommands::NObnOstMesClick() {
    RunMonthCommand({Command::ZeroOpenings, texts::kZeroOpeningsQuestion, texts::kZeroOpeningsDeclined,
                     &ListChanges::ZeroOpenings});
}

void SalesCommands::NNewMesClick() {
    RunMonthCommand(
        {Command::NewMonth, texts::kNewMonthQuestion, texts::kNewMonthDeclined, &ListChanges::StartNewMonth});
}

void SalesCommands::NSalesChartClick() {
    SalesChartWindow& chart = *windows_.salesChart;
    chartOpened_ = true;
    chart.ShowSales(view_.CurrentIndex());
    chart.ShowBeside(view_.ListGrid()->window());
}

void SalesCommands::CurrentShown() {
    // Before its first showing the chart is not even built.
    if (chartOpened_ && windows_.salesChart->isVisible()) {
        windows_.salesChart->ShowSales(view_.CurrentIndex());
    }
}
