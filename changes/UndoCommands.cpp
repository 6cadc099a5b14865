/*
 * Carries out undo and redo on the list and words the captions naming the change that each would
 * act on. The captions only look at the next change in the history and turn its label into Russian
 * text. The click handlers have the history perform the step, then pass the change it returns to
 * one display routine, which moves the grids to the place the change's focus gives.
 */
#include "changes/UndoCommands.h"

#include "changes/ListChanges.h"
#include "ledger/MainView.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include <algorithm>
#include <utility>

namespace {

// Stored names are in code page 1251, while the literals here are UTF-8, so the two need different
// conversions.
QString Quoted(const std::string& text) {
    return QString::fromUtf8("«") + toolkit::FromCp1251(text) + QString::fromUtf8("»");
}

QString Day(int day) {
    return QString::number(day) + QString::fromUtf8("е число");
}

} // namespace

UndoCommands::UndoCommands(ListChanges& changes, MainView& view, std::function<void()> refillEditWindow)
    : changes_(changes), view_(view), refillEditWindow_(std::move(refillEditWindow)) {}

QString UndoCommands::Describe(const ChangeLabel& label) {
    using What = ChangeLabel::What;
    const QString name = Quoted(label.name);
    switch (label.what) {
    case What::NewPosition:
        return QString::fromUtf8("новая позиция ") + name;
    case What::AddPositions:
        return QString::fromUtf8("добавление позиций (%1)").arg(label.count);
    case What::EditPosition:
        return QString::fromUtf8("правка ") + name;
    case What::DeletePosition:
        return QString::fromUtf8("удаление ") + name;
    case What::Sort:
        return QString::fromUtf8("упорядочивание списка");
    case What::Sale:
        return QString::fromUtf8("продажа ") + name + QString::fromUtf8(" за ") + Day(label.day);
    case What::ClearDay:
        return QString::fromUtf8("удаление продаж за ") + Day(label.day);
    case What::ZeroOpenings:
        return QString::fromUtf8("обнуление остатков на начало месяца");
    case What::NewMonth:
        return QString::fromUtf8("начало нового месяца");
    case What::AddLine:
        return QString::fromUtf8(label.kind == LineKind::Receipt ? "поступление " : "отписание ") + name;
    case What::DeleteLine:
        return QString::fromUtf8("удаление накладной ") + name;
    case What::EditLine:
        return QString::fromUtf8("правка накладной ") + name;
    case What::RenameInvoice:
        return QString::fromUtf8("переименование накладной ") + name;
    }
    // Reached only by a value with no case above; the caption then ends after its colon.
    return {};
}

QString UndoCommands::UndoText() const {
    const Change* change = changes_.NextUndo();
    const QString undo = QString::fromUtf8("Отменить");
    return change == nullptr ? undo : undo + ": " + Describe(change->label);
}

QString UndoCommands::RedoText() const {
    const Change* change = changes_.NextRedo();
    const QString redo = QString::fromUtf8("Повторить");
    return change == nullptr ? redo : redo + ": " + Describe(change->label);
}

void UndoCommands::NOtmenitClick() {
    if (const ChangePtr change = changes_.Undo()) {
        Show(*change);
    }
}

void UndoCommands::NPovtoritClick() {
    if (const ChangePtr change = changes_.Redo()) {
        Show(*change);
    }
}

void UndoCommands::Show(const Change& change) {
    const ChangeFocus& focus = change.focus;
    view_.RefreshList();
    // A position that went with the undo leaves the nearest one current.
    const int count = changes_.table.itemCount();
    // Grid rows run one ahead of positions. With 9 positions left, focus 9 is clamped to 8 and
    // selects row 9; an empty list gives row 1, the inner max keeping the clamp's bounds in order.
    view_.ListGrid()->SetRow(std::clamp(focus.position, 0, std::max(count - 1, 0)) + 1);
    // Day 0 leaves the sales column where it was.
    if (focus.day > 0) {
        view_.SalesGrid()->SetCol(focus.day);
    }
    // A negative line means the change concerns no invoice line.
    if (focus.line >= 0) {
        StringGrid* lines = view_.LinesGrid(focus.kind);
        // Comes before the clamp below, which reads the row count of the grid for the position
        // just selected.
        view_.RefreshCurrent();
        lines->SetRow(std::clamp(focus.line + 1, 1, std::max(lines->RowCount() - 1, 1)));
    }
    view_.RefreshCurrent();
    refillEditWindow_();
}
