#include "toolkit/StringGridAccessible.h"

#include "toolkit/Accessibility.h"
#include "toolkit/StringGrid.h"

#include <QEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace toolkit {

namespace {

quint64 Key(int col, int row) {
    return (static_cast<quint64>(static_cast<quint32>(row)) << 32) | static_cast<quint32>(col);
}

// One cell, fixed or not, known by its place; it reads the grid each time it is asked, so it never holds a stale
// text, and it is valid while the grid has its place.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(StringGrid* grid, int col, int row) : grid_(grid), col_(col), row_(row) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isValid() const override { return grid_ != nullptr && col_ < grid_->ColCount() && row_ < grid_->RowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ != nullptr ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !isValid()) {
            return QString();
        }
        lastName_ = grid_->Cell(col_, row_);
        return lastName_;
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Where the cell shows, or would show were it scrolled into view.
    QRect rect() const override {
        if (!isValid()) {
            return QRect();
        }
        const QRect cell = grid_->CellRect(col_, row_);
        return QRect(grid_->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const bool fixed = col_ < grid_->FixedCols() || row_ < grid_->FixedRows();
        if (!fixed) {
            state.focusable = true;
            state.selectable = true;
        }
        const bool current = col_ == grid_->Col() && row_ == grid_->Row();
        state.selected = current;
        state.focused = current && grid_->hasFocus();
        // A cell scrolled out of view, or under the fixed ones, is not shown.
        const QRect cell = grid_->CellRect(col_, row_);
        const QRect shown = fixed ? grid_->contentsRect() : grid_->viewport()->geometry();
        state.offscreen = !shown.intersects(cell);
        return state;
    }

    bool isSelected() const override { return state().selected; }
    // The fixed row 0 heads the columns and the fixed column 0 the rows, themselves included: a screen reader
    // asks the first cell of a column for the column's header.
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        if (!isValid() || grid_->FixedRows() == 0) {
            return {};
        }
        return {Table()->cellAt(0, col_)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        if (!isValid() || grid_->FixedCols() == 0) {
            return {};
        }
        return {Table()->cellAt(row_, 0)};
    }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Whether the cell shows another text than when it was last read or its change told; it is told now.
    bool TakeNameChange() {
        if (!isValid() || grid_->Cell(col_, row_) == lastName_) {
            return false;
        }
        lastName_ = grid_->Cell(col_, row_);
        return true;
    }

private:
    QAccessibleTableInterface* Table() const { return parent()->tableInterface(); }

    QPointer<StringGrid> grid_;
    int col_;
    int row_;
    mutable QString lastName_;
};

} // namespace

// Hears the grid's moves and changes and its focus for the interface, which is no QObject itself.
class StringGridAccessible::Listener : public QObject {
public:
    explicit Listener(StringGridAccessible& owner) : owner_(owner) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            owner_.FocusIn();
        }
        return false;
    }

private:
    StringGridAccessible& owner_;
};

StringGridAccessible::StringGridAccessible(StringGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table), shownCol_(grid->Col()), shownRow_(grid->Row()),
      cols_(grid->ColCount()), rows_(grid->RowCount()) {
    // Qt builds the interface of every widget that shows, a screen reader or none; the grid is heard only once a
    // screen reader has come.
    QAccessible::installActivationObserver(this);
    if (QAccessible::isActive()) {
        Listen();
    }
}

void StringGridAccessible::accessibilityActiveChanged(bool active) {
    if (active) {
        Listen();
    }
}

void StringGridAccessible::Listen() {
    if (listener_ != nullptr) {
        return;
    }
    StringGrid* shown = grid();
    shownCol_ = shown->Col();
    shownRow_ = shown->Row();
    cols_ = shown->ColCount();
    rows_ = shown->RowCount();
    listener_ = std::make_unique<Listener>(*this);
    QObject::connect(shown, &StringGrid::currentCellMoved, listener_.get(),
                     [this](int col, int row) { CurrentMoved(col, row); });
    QObject::connect(shown, &StringGrid::cellChanged, listener_.get(),
                     [this](int col, int row) { CellChanged(col, row); });
    QObject::connect(shown, &StringGrid::cellsChanged, listener_.get(), [this] { ShapeChanged(); });
    shown->installEventFilter(listener_.get());
}

StringGridAccessible::~StringGridAccessible() {
    QAccessible::removeActivationObserver(this);
    for (QAccessible::Id id : std::as_const(cells_)) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

void* StringGridAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

StringGrid* StringGridAccessible::grid() const {
    return static_cast<StringGrid*>(widget());
}

QString StringGridAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return GroupCaption(*widget());
    }
    return QAccessibleWidget::text(kind);
}

int StringGridAccessible::childCount() const {
    return grid()->ColCount() * grid()->RowCount();
}

int StringGridAccessible::IndexOf(int col, int row) const {
    return row * grid()->ColCount() + col;
}

QAccessibleInterface* StringGridAccessible::child(int index) const {
    const int cols = grid()->ColCount();
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return cellAt(index / cols, index % cols);
}

int StringGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const QAccessibleTableCellInterface* cell =
        child != nullptr ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    if (cell == nullptr || child->parent() != this) {
        return -1;
    }
    return IndexOf(cell->columnIndex(), cell->rowIndex());
}

QAccessibleInterface* StringGridAccessible::cellAt(int row, int column) const {
    if (row < 0 || column < 0 || row >= grid()->RowCount() || column >= grid()->ColCount()) {
        return nullptr;
    }
    const quint64 key = Key(column, row);
    if (const auto found = cells_.constFind(key); found != cells_.cend()) {
        return QAccessible::accessibleInterface(*found);
    }
    auto* cell = new CellAccessible(grid(), column, row);
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QAccessibleInterface* StringGridAccessible::MadeCell(int col, int row) const {
    const auto found = cells_.constFind(Key(col, row));
    return found != cells_.cend() ? QAccessible::accessibleInterface(*found) : nullptr;
}

QAccessibleInterface* StringGridAccessible::childAt(int x, int y) const {
    const StringGrid& shown = *grid();
    const QPoint point = shown.mapFromGlobal(QPoint(x, y));
    if (!shown.contentsRect().contains(point)) {
        return nullptr;
    }
    // The fixed cells lie over the scrolled ones; the rows all have one height.
    for (int col = 0; col < shown.ColCount(); ++col) {
        for (int row = 0; row < shown.FixedRows(); ++row) {
            if (shown.CellRect(col, row).contains(point)) {
                return cellAt(row, col);
            }
        }
    }
    const QRect firstData = shown.CellRect(shown.FixedCols(), shown.FixedRows());
    const int height = std::max(shown.RowHeight(), 1);
    const int guess = shown.FixedRows() + (point.y() - firstData.top()) / height;
    for (int row : {guess - 1, guess, guess + 1}) {
        for (int col = 0; col < shown.ColCount(); ++col) {
            if (row >= 0 && shown.CellRect(col, row).contains(point)) {
                return cellAt(row, col);
            }
        }
    }
    return nullptr;
}

QAccessibleInterface* StringGridAccessible::focusChild() const {
    if (!grid()->hasFocus()) {
        return nullptr;
    }
    return cellAt(grid()->Row(), grid()->Col());
}

int StringGridAccessible::selectedCellCount() const {
    return 1;
}

QList<QAccessibleInterface*> StringGridAccessible::selectedCells() const {
    return {cellAt(grid()->Row(), grid()->Col())};
}

QString StringGridAccessible::columnDescription(int column) const {
    return grid()->FixedRows() > 0 ? grid()->Cell(column, 0) : QString();
}

int StringGridAccessible::columnCount() const {
    return grid()->ColCount();
}

QString StringGridAccessible::rowDescription(int row) const {
    return grid()->FixedCols() > 0 ? grid()->Cell(0, row) : QString();
}

int StringGridAccessible::rowCount() const {
    return grid()->RowCount();
}

void StringGridAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    std::vector<quint64> gone;
    for (auto each = cells_.cbegin(); each != cells_.cend(); ++each) {
        if (QAccessibleInterface* cell = QAccessible::accessibleInterface(each.value());
            cell == nullptr || !cell->isValid()) {
            gone.push_back(each.key());
        }
    }
    for (quint64 key : gone) {
        QAccessible::deleteAccessibleInterface(cells_.take(key));
    }
}

void StringGridAccessible::Raise(QAccessible::Event type, int col, int row) {
    QAccessibleEvent event(grid(), type);
    event.setChild(IndexOf(col, row));
    QAccessible::updateAccessibility(&event);
}

void StringGridAccessible::CurrentMoved(int col, int row) {
    const int oldCol = std::exchange(shownCol_, col);
    const int oldRow = std::exchange(shownRow_, row);
    if (!QAccessible::isActive()) {
        return;
    }
    if (oldCol < grid()->ColCount() && oldRow < grid()->RowCount()) {
        Raise(QAccessible::SelectionRemove, oldCol, oldRow);
    }
    Raise(QAccessible::Selection, col, row);
    if (grid()->hasFocus()) {
        Raise(QAccessible::Focus, col, row);
    }
}

void StringGridAccessible::FocusIn() {
    if (QAccessible::isActive()) {
        Raise(QAccessible::Focus, grid()->Col(), grid()->Row());
    }
}

void StringGridAccessible::CellChanged(int col, int row) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (auto* cell = static_cast<CellAccessible*>(MadeCell(col, row)); cell != nullptr && cell->TakeNameChange()) {
        Raise(QAccessible::NameChanged, col, row);
    }
}

void StringGridAccessible::ShapeChanged() {
    const int oldCols = std::exchange(cols_, grid()->ColCount());
    const int oldRows = std::exchange(rows_, grid()->RowCount());
    if (!QAccessible::isActive()) {
        modelChange(nullptr);
        return;
    }
    QAccessibleTableModelChangeEvent::ModelChangeType change = QAccessibleTableModelChangeEvent::DataChanged;
    int first = 0;
    int last = rows_ - 1;
    if (cols_ != oldCols) {
        change = QAccessibleTableModelChangeEvent::ModelReset;
    } else if (rows_ > oldRows) {
        change = QAccessibleTableModelChangeEvent::RowsInserted;
        first = oldRows;
    } else if (rows_ < oldRows) {
        change = QAccessibleTableModelChangeEvent::RowsRemoved;
        first = rows_;
        last = oldRows - 1;
    }
    QAccessibleTableModelChangeEvent event(grid(), change);
    event.setFirstRow(first);
    event.setLastRow(last);
    event.setFirstColumn(0);
    event.setLastColumn(cols_ - 1);
    QAccessible::updateAccessibility(&event);
    // The cells a screen reader has read and that now show another text, such as the rows of a rewritten list.
    for (auto each = cells_.cbegin(); each != cells_.cend(); ++each) {
        auto* cell = static_cast<CellAccessible*>(QAccessible::accessibleInterface(each.value()));
        if (cell != nullptr && cell->TakeNameChange()) {
            Raise(QAccessible::NameChanged, cell->columnIndex(), cell->rowIndex());
        }
    }
}

} // namespace toolkit
