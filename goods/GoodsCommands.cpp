#include "goods/GoodsCommands.h"

#include "goods/FindPosition.h"
#include "goods/GoodsOps.h"
#include "goods/SortPositions.h"
#include "goods/TFNewPoz.h"
#include "goods/TFRedPoz.h"
#include "ledger/GoodsTable.h"
#include "ledger/MainView.h"
#include "toolkit/Messages.h"
#include "toolkit/StoredTextRules.h"
#include "toolkit/TextCodec.h"

#include <QLineEdit>

GoodsCommands::GoodsCommands(GoodsTable& table, MainView& view, QLineEdit& search, Windows windows)
    : table_(table), view_(view), search_(search), windows_(std::move(windows)) {}

GoodsCommands::~GoodsCommands() = default;

void GoodsCommands::SSpisokSelectCell(int, int, bool&) {
    view_.RefreshCurrent();
}

// Also raised when a command sets the current row, but not when the list's shrinking moves it.
void GoodsCommands::SSpisokClick() {
    RefillEditWindow();
    view_.RefreshCurrent();
}

void GoodsCommands::RefillEditWindow() {
    const zemb& item = view_.Current();
    windows_.editPosition->Fill(toolkit::FromCp1251(item.name), item.monthStart);
}

void GoodsCommands::ConnectEditWindow(TFRedPoz& window, QWidget& mainWindow) {
    QObject::connect(&window, &TFRedPoz::storeRequested, &mainWindow, [this] { StoreEditWindow(); });
    // The window manager does not always hand the activation back once the window is hidden.
    QObject::connect(&window, &TFRedPoz::hiddenByUser, &mainWindow, [&mainWindow] { mainWindow.activateWindow(); });
}

namespace {

const char* const kListFull = "Список полон: 1500 позиций. :-((";
const char* const kNothingToDelete = "Нечего удалять... :-((";
const char* const kNoPosition = "Не выбрана позиция... :-((";

// Every refusal of the goods commands, said in one place.
const char* Refusal(AddStatus status) {
    switch (status) {
    case AddStatus::EmptyName:
        return "Позиции без наименования не может быть!";
    case AddStatus::TableFull:
        return kListFull;
    case AddStatus::Added:
        break;
    }
    return nullptr;
}

} // namespace

void GoodsCommands::NNewClick() {
    // There is no free record to open the dialog for.
    if (table_.IsFull()) {
        toolkit::ShowMessage(kListFull);
        return;
    }
    TFNewPoz& dialog = *windows_.newPosition;
    dialog.Fill(search_.text());
    if (toolkit::ShowModal(dialog) != toolkit::ModalResult::Ok) {
        return;
    }
    const std::optional<TFNewPoz::Entry> entry = dialog.Read();
    if (!entry) {
        toolkit::ShowMessage(toolkit::kUnstorableText);
        return;
    }
    const bool wasEmpty = table_.itemCount == 0;
    const AddResult added =
        AddPosition(table_, entry->name, entry->withReceipt, entry->number, entry->quantity, entry->note);
    if (added.status != AddStatus::Added) {
        toolkit::ShowMessage(Refusal(added.status));
        return;
    }
    if (added.receipt && onReceiptStored) {
        onReceiptStored(*added.receipt);
    }
    view_.RefreshList();
    view_.RefreshCurrent();
    // In an empty list the new position became current: the edit window must not write the empty record's
    // values into it.
    if (wasEmpty) {
        RefillEditWindow();
    }
}

void GoodsCommands::NDeleteClick() {
    if (table_.itemCount == 0) {
        toolkit::ShowMessage(kNothingToDelete);
        return;
    }
    if (!windows_.confirm(QString::fromUtf8("Вы уверены, что хотите удалить запись из списка?"))) {
        return;
    }
    // The position goes once the user has closed this.
    toolkit::ShowMessage("Ну ладно... :)))");
    if (DeletePosition(table_, view_.CurrentIndex()) != PositionStatus::Done) {
        toolkit::ShowMessage(kNothingToDelete);
        return;
    }
    view_.RefreshList();
    view_.RefreshCurrent();
    // Another position now stands in the current row; the window must not keep the deleted one's values for it.
    RefillEditWindow();
}

void GoodsCommands::NRedaktirClick() {
    if (table_.itemCount == 0) {
        toolkit::ShowMessage(kNoPosition);
        return;
    }
    RefillEditWindow();
    TFRedPoz& window = *windows_.editPosition;
    window.show();
    // show() activates nothing on a window already shown; activating it puts the focus in its name box.
    window.raise();
    window.activateWindow();
}

void GoodsCommands::StoreEditWindow() {
    const std::optional<TFRedPoz::Entry> entry = windows_.editPosition->Read();
    if (!entry) {
        toolkit::ShowMessage(toolkit::kUnstorableText);
        return;
    }
    // With the list emptied while the window stayed open there is no current position to write into.
    if (UpdatePosition(table_, view_.CurrentIndex(), entry->name, entry->monthStart) != PositionStatus::Done) {
        toolkit::ShowMessage(kNoPosition);
        return;
    }
    view_.RefreshList();
}

void GoodsCommands::NSortirovatClick() {
    if (SortPositions(table_) != ListError::None) {
        toolkit::ShowMessage(QStringLiteral("Cannot create file %1.").arg(QLatin1String(kSortFileName)));
        return;
    }
    view_.RefreshList();
    view_.RefreshCurrent();
    // The current row now shows whichever position sorted into it.
    RefillEditWindow();
}
