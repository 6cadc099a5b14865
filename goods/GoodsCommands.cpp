#include "goods/GoodsCommands.h"

#include "changes/ListChanges.h"
#include "goods/FindPosition.h"
#include "goods/GoodsOps.h"
#include "goods/SortPositions.h"
#include "goods/TFNewPoz.h"
#include "goods/TFRedPoz.h"
#include "ledger/GoodsTable.h"
#include "ledger/MainView.h"
#include "ledger/MessageTexts.h"
#include "toolkit/Messages.h"
#include "toolkit/Overloaded.h"
#include "toolkit/TextCodec.h"

#include <QLineEdit>

#include <utility>
#include <variant>

GoodsCommands::GoodsCommands(ListChanges& changes, MainView& view, QLineEdit& search, Windows windows)
    : changes_(changes), table_(changes.table), view_(view), search_(search), windows_(std::move(windows)) {}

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
    // A window nobody opened yet is filled when it first shows: building it here would put its cost on the
    // first open of a list, or the first click in the list, before anybody edits.
    if (!windows_.editPosition.IsBuilt()) {
        return;
    }
    const zemb& item = view_.Current();
    windows_.editPosition->Fill(toolkit::FromCp1251(item.name), item.monthStart);
}

void GoodsCommands::ConnectEditWindow(TFRedPoz& window, QWidget& mainWindow) {
    QObject::connect(&window, &TFRedPoz::storeRequested, &mainWindow, [this] { StoreEditWindow(); });
    // The window manager does not always hand the activation back once the window is hidden.
    QObject::connect(&window, &TFRedPoz::hiddenByUser, &mainWindow, [&mainWindow] { mainWindow.activateWindow(); });
}

namespace {

// A text of a dialog that the list cannot hold.
struct UnstorableText {};

// The goods commands whose refusals are told: a position that is not there is nothing to delete to the delete
// command and no chosen position to the others.
enum class Command { New, Delete, Edit, Sort };
using Status = std::variant<AddStatus, PositionStatus, ListError, UnstorableText>;

// Every refusal of the goods commands is told here, from what the table operation or its check gave.
void ShowRefusal(Command command, Status status) {
    toolkit::ShowMessage(std::visit(
        toolkit::Overloaded{
            [](AddStatus added) {
                return QString::fromUtf8(added == AddStatus::TableFull ? texts::kListFull : texts::kEmptyName);
            },
            [command](PositionStatus) {
                return QString::fromUtf8(command == Command::Delete ? texts::kNothingToDelete : texts::kNoPosition);
            },
            [](ListError) { return QString::fromUtf8(texts::kSortFileUnwritable).arg(QLatin1String(kSortFileName)); },
            [](UnstorableText) { return QString::fromUtf8(texts::kUnstorableText); },
        },
        status));
}

} // namespace

void GoodsCommands::NNewClick() {
    // There is no free record to open the dialog for.
    if (const AddStatus room = CheckRoom(table_); room != AddStatus::Added) {
        ShowRefusal(Command::New, room);
        return;
    }
    TFNewPoz& dialog = *windows_.newPosition;
    dialog.Fill(search_.text());
    if (toolkit::ShowModal(dialog) != toolkit::ModalResult::Ok) {
        return;
    }
    const std::optional<TFNewPoz::Entry> entry = dialog.Read();
    if (!entry) {
        ShowRefusal(Command::New, UnstorableText{});
        return;
    }
    const bool wasEmpty = table_.itemCount() == 0;
    const AddResult added =
        changes_.AddPosition(entry->name, entry->withReceipt, entry->number, entry->quantity, entry->note);
    if (added.status != AddStatus::Added) {
        ShowRefusal(Command::New, added.status);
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
    if (const PositionStatus status = CheckPosition(table_, view_.CurrentIndex()); status != PositionStatus::Done) {
        ShowRefusal(Command::Delete, status);
        return;
    }
    if (!windows_.confirm(QString::fromUtf8(texts::kDeletePositionQuestion))) {
        return;
    }
    // The position goes once the user has closed this.
    toolkit::ShowMessage(texts::kDeletePositionAgreed);
    if (const PositionStatus status = changes_.DeletePosition(view_.CurrentIndex()); status != PositionStatus::Done) {
        ShowRefusal(Command::Delete, status);
        return;
    }
    view_.RefreshList();
    view_.RefreshCurrent();
    // Another position now stands in the current row; the window must not keep the deleted one's values for it.
    RefillEditWindow();
}

void GoodsCommands::NRedaktirClick() {
    if (const PositionStatus status = CheckPosition(table_, view_.CurrentIndex()); status != PositionStatus::Done) {
        ShowRefusal(Command::Edit, status);
        return;
    }
    TFRedPoz& window = *windows_.editPosition;
    RefillEditWindow();
    window.show();
    // show() activates nothing on a window already shown; activating it puts the focus in its name box.
    window.raise();
    window.activateWindow();
}

void GoodsCommands::StoreEditWindow() {
    const std::optional<TFRedPoz::Entry> entry = windows_.editPosition->Read();
    if (!entry) {
        ShowRefusal(Command::Edit, UnstorableText{});
        return;
    }
    // With the list emptied while the window stayed open there is no current position to write into.
    if (const PositionStatus status = changes_.UpdatePosition(view_.CurrentIndex(), entry->name, entry->monthStart);
        status != PositionStatus::Done) {
        ShowRefusal(Command::Edit, status);
        return;
    }
    view_.RefreshList();
}

void GoodsCommands::NSortirovatClick() {
    if (const ListError error = changes_.SortPositions(QString::fromLatin1(kSortFileName)); error != ListError::None) {
        ShowRefusal(Command::Sort, error);
        return;
    }
    view_.RefreshList();
    view_.RefreshCurrent();
    // The current row now shows whichever position sorted into it.
    RefillEditWindow();
}
