// Command handlers of the sales and the month, and the sales grid's events, members of the main window.
#include "app/MainMenus.h"
#include "app/MirvalApp.h"
#include "app/TFExit.h"
#include "app/TForm1.h"
#include "sales/SalesOps.h"
#include "sales/TFOtchDey.h"
#include "toolkit/Messages.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include <QAction>
#include <QFrame>

namespace {

// "12е число": the day with no space before the letter.
QString DayText(int day) {
    return QString::number(day) + QString::fromUtf8("е число");
}

} // namespace

void TForm1::SProdagiSelectCell(int, int, bool&) {
    RefreshCurrent();
}

void TForm1::SProdagiClick() {
    RefreshCurrent();
}

void TForm1::ShowSalesPanel(bool shown) {
    // The pop-up item's mark is the panel's state: visibility turns false whenever the main window hides.
    menus->NRedaktirovat->setChecked(shown);
    menus->N7->setChecked(shown);
    if (shown) {
        RedProd->show();
        return;
    }
    // A panel that held the focus hands it to the sales grid, not to whatever follows it.
    const bool hadFocus = focusWidget() != nullptr && RedProd->isAncestorOf(focusWidget());
    RedProd->hide();
    if (hadFocus) {
        SProdagi->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::N40Click() {
    if (menus->NRedaktirovat->isChecked()) {
        ShowSalesPanel(false);
        return;
    }
    ShowSalesPanel(true);
    // With an empty list this shows the empty record of row 1, as every view does.
    ShowSaleEntry();
}

void TForm1::BitBtn1Click() {
    ShowSalesPanel(false);
}

void TForm1::BitBtn2Click() {
    if (StoreSale(table, CurrentIndex(), CurrentDay(), CKol->Value()) == SalesStatus::NoPositions) {
        toolkit::ShowMessage("Не выбран товар :-((");
        return;
    }
    RefreshList();
    RefreshCurrent();
}

void TForm1::NDelProdagiClick() {
    if (table.itemCount == 0) {
        toolkit::ShowMessage("Нечего удалять... :-((");
        return;
    }
    const int day = CurrentDay();
    if (!app.FExit->Confirm(QString::fromUtf8("Действительно удалить ВСЕ продажи за ") + DayText(day) + "?")) {
        return;
    }
    ClearDay(table, day);
    RefreshList();
    RefreshCurrent();
}

void TForm1::NOtchetClick() {
    const int day = CurrentDay();
    const DayReport report = MakeDayReport(table, day);
    if (report.status == DayReportStatus::NoPositions) {
        toolkit::ShowMessage("Операция не возможна... :-((");
        return;
    }
    TFOtchDey& window = *app.FOtchDey;
    window.Fill(day, table, report.rows);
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
    if (const std::optional<int> slot = FindFirstByName(table, *name)) {
        // As if the user had moved there: the list scrolls and its selection events refresh the views.
        SSpisok->SetRow(*slot + 1);
    }
}

namespace {

// A command over the whole month: refused on an empty list, asked first, answered with its own message when
// declined. Afterwards the edit-position window is refilled, since it would otherwise write the old opening back.
struct MonthCommand {
    const char* empty;
    const char* question;
    const char* declined;
    SalesStatus (*run)(GoodsTable&);
};

void RunMonthCommand(TForm1& form, const MonthCommand& command) {
    if (form.table.itemCount == 0) {
        toolkit::ShowMessage(command.empty);
        return;
    }
    if (!form.app.FExit->Confirm(QString::fromUtf8(command.question))) {
        toolkit::ShowMessage(command.declined);
        return;
    }
    command.run(form.table);
    form.RefreshList();
    form.RefreshCurrent();
    form.RefillEditWindow();
}

} // namespace

void TForm1::NObnOstMesClick() {
    RunMonthCommand(*this,
                    {"А нету позиций, что не видишь? :-)", "Обнуление остатков на начало месяца по всему списку...",
                     "Ну как хочешь... :-)", ZeroOpenings});
}

void TForm1::NNewMesClick() {
    RunMonthCommand(*this, {"Списка-то нет! :-((", "Вы уверены, что стоит начать новый месяц?",
                            "О! Правильное решение! :-))", StartNewMonth});
}
