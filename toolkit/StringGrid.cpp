#include "toolkit/StringGrid.h"

#include "toolkit/StringGridDelegate.h"
#include "toolkit/StringGridHeader.h"
#include "toolkit/StringGridModel.h"
#include "toolkit/StringGridSelectionModel.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kDefaultCount = 5;
constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;

// Restores a counter on leaving a scope, also when an event handler re-enters.
class CounterGuard {
public:
    explicit CounterGuard(int& counter) : counter_(counter) { ++counter_; }
    ~CounterGuard() { --counter_; }
    CounterGuard(const CounterGuard&) = delete;
    CounterGuard& operator=(const CounterGuard&) = delete;

private:
    int& counter_;
};

} // namespace

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(this)), colWidths_(kDefaultCount, kDefaultColWidth) {
    // The headers only show the fixed cells, which remain cells of the model. They take the place of the
    // view's own before the model comes, so that only they lay out its sections.
    setHorizontalHeader(new StringGridHeader(Qt::Horizontal, *this));
    setVerticalHeader(new StringGridHeader(Qt::Vertical, *this));
    model_->Resize(kDefaultCount, kDefaultCount);
    setModel(model_);
    QItemSelectionModel* standard = selectionModel();
    selection_ = new StringGridSelectionModel(model_, *this);
    setSelectionModel(selection_);
    delete standard;
    setItemDelegate(new StringGridDelegate(*model_, this));

    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    // The fixed cells show in the headers, so a double click there is one on the grid too.
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this] { RaiseDblClick(); });
    connect(verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this] { RaiseDblClick(); });
    corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (corner_ != nullptr) {
        corner_->installEventFilter(this);
    }

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    // The delegate draws the grid lines with each cell.
    setShowGrid(false);
    model_->SetFixed(1, 1);
    ShowFixedCells(0, 0);
    SyncCurrent(1, 1);
}

StringGrid::~StringGrid() {
    // Handlers may point into windows that are already going away.
    onSelectCell = nullptr;
    onClick = nullptr;
    onDblClick = nullptr;
    // The base classes' destructors must not call back into this part of the object.
    selection_->Detach();
    if (corner_ != nullptr) {
        corner_->removeEventFilter(this);
    }
}

int StringGrid::ColCount() const {
    return model_->Cols();
}

int StringGrid::RowCount() const {
    return model_->Rows();
}

int StringGrid::FixedRows() const {
    return model_->FixedRows();
}

int StringGrid::FixedCols() const {
    return model_->FixedCols();
}

void StringGrid::SetColCount(int count) {
    Reshape(std::max(count, 1), RowCount());
}

void StringGrid::SetRowCount(int count) {
    Reshape(ColCount(), std::max(count, 1));
}

void StringGrid::Reshape(int cols, int rows) {
    if (cols == ColCount() && rows == RowCount()) {
        return;
    }
    const int oldFixedCols = FixedCols();
    const int oldFixedRows = FixedRows();
    model_->SetFixed(std::min(FixedCols(), cols - 1), std::min(FixedRows(), rows - 1));
    const int col = std::max(std::min(curCol_, cols - 1), FixedCols());
    const int row = std::max(std::min(curRow_, rows - 1), FixedRows());
    const bool moved = col != curCol_ || row != curRow_;
    // The current cell is moved inside the new shape before the model reports the change, so the
    // view never picks a current index of its own.
    if (moved) {
        SyncCurrent(col, row);
    }
    {
        CounterGuard guard(reshaping_);
        model_->Resize(cols, rows);
    }
    colWidths_.resize(static_cast<size_t>(cols), kDefaultColWidth);
    if (oldFixedCols != FixedCols() || oldFixedRows != FixedRows()) {
        ShowFixedCells(oldFixedCols, oldFixedRows);
    }
    // The view lays itself out for the new rows now rather than at the next turn of the event loop, which
    // would paint the grid a second time after the refresh that changed it.
    executeDelayedItemsLayout();
    if (moved) {
        // The cell is gone, so the move stands whatever the handler answers.
        RaiseSelectCell(col, row);
    }
}

void StringGrid::SetFixedRows(int count) {
    count = std::clamp(count, 0, RowCount() - 1);
    if (count == FixedRows()) {
        return;
    }
    const int old = FixedRows();
    model_->SetFixed(FixedCols(), count);
    ShowFixedCells(FixedCols(), old);
    SyncCurrent(FixedCols(), FixedRows());
}

void StringGrid::SetFixedCols(int count) {
    count = std::clamp(count, 0, ColCount() - 1);
    if (count == FixedCols()) {
        return;
    }
    const int old = FixedCols();
    model_->SetFixed(count, FixedRows());
    ShowFixedCells(old, FixedRows());
    SyncCurrent(FixedCols(), FixedRows());
}

void StringGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount()) {
        return;
    }
    width = std::max(width, 0);
    colWidths_[static_cast<size_t>(col)] = width;
    // A hidden (fixed) column keeps the size for when it shows again.
    horizontalHeader()->resizeSection(col, width);
    if (col < FixedCols()) {
        updateGeometries();
        verticalHeader()->viewport()->update();
    }
}

int StringGrid::ColWidth(int col) const {
    return col >= 0 && col < ColCount() ? colWidths_[static_cast<size_t>(col)] : 0;
}

void StringGrid::SetDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(std::max(height, 1));
    updateGeometries();
}

int StringGrid::RowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

QString StringGrid::Cell(int col, int row) const {
    return model_->Text(col, row);
}

void StringGrid::SetCell(int col, int row, const QString& text) {
    // Only the model's view repaints from its signal; the headers showing fixed cells are told here,
    // and like the model's cells only when the text changes.
    const bool fixedChanged = model_->Contains(col, row) && model_->IsFixed(col, row) && model_->Text(col, row) != text;
    model_->SetText(col, row, text);
    if (fixedChanged) {
        FixedCellChanged(col, row);
    }
}

void StringGrid::SetCellSource(std::function<std::optional<QString>(int col, int row)> source) {
    model_->SetCellSource(std::move(source));
}

void StringGrid::RewriteFromSource() {
    model_->RewriteFromSource();
    viewport()->update();
    // The source may cover fixed cells too, such as row numbers.
    RepaintFixedCells();
    // An open in-place editor shows the new text of its cell.
    if (state() == QAbstractItemView::EditingState && currentIndex().isValid()) {
        emit model_->dataChanged(currentIndex(), currentIndex());
    }
}

void StringGrid::SetRow(int row) {
    SetCurrentCell(curCol_, row);
}

void StringGrid::SetCol(int col) {
    SetCurrentCell(col, curRow_);
}

void StringGrid::SetCurrentCell(int col, int row) {
    if (col == curCol_ && row == curRow_) {
        return;
    }
    TryMoveTo(col, row, true);
}

void StringGrid::SetEditable(bool editable) {
    model_->SetEditable(editable);
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void StringGrid::CloseEditor() {
    if (state() != QAbstractItemView::EditingState) {
        return;
    }
    // The editor writes each keystroke into its cell, so closing it loses nothing.
    for (auto* editor : viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool StringGrid::IsEditable() const {
    return model_->IsEditable();
}

void StringGrid::SetFixedColor(const QColor& color) {
    model_->SetFixedColor(color);
    RepaintFixedCells();
}

QColor StringGrid::FixedColor() const {
    return model_->FixedColor();
}

void StringGrid::SetScrollBarsVisible(bool visible) {
    const Qt::ScrollBarPolicy policy = visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

bool StringGrid::IsDataCell(int col, int row) const {
    return model_->Contains(col, row) && !model_->IsFixed(col, row);
}

bool StringGrid::RaiseSelectCell(int col, int row) {
    bool canSelect = true;
    if (onSelectCell) {
        // A copy, so that a handler may replace the event while it runs.
        const auto handler = onSelectCell;
        handler(col, row, canSelect);
    }
    return canSelect;
}

void StringGrid::RaiseClick() {
    if (onClick) {
        const auto handler = onClick;
        handler();
    }
}

bool StringGrid::TryMoveTo(int col, int row, bool raiseClick) {
    if (!IsDataCell(col, row) || !RaiseSelectCell(col, row)) {
        return false;
    }
    // The handler may have shrunk the grid under the target.
    if (!IsDataCell(col, row)) {
        return false;
    }
    SyncCurrent(col, row);
    if (raiseClick) {
        RaiseClick();
    }
    return true;
}

void StringGrid::RequestMove(const QModelIndex& index) {
    if (reshaping_ > 0 || !index.isValid()) {
        return;
    }
    if (index.column() == curCol_ && index.row() == curRow_ && !pressing_) {
        return;
    }
    TryMoveTo(index.column(), index.row(), true);
}

void StringGrid::SyncCurrent(int col, int row) {
    curCol_ = col;
    curRow_ = row;
    CounterGuard guard(syncing_);
    selectionModel()->setCurrentIndex(model_->index(row, col), QItemSelectionModel::ClearAndSelect);
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    // Only the left button moves the current cell; the right one opens the pop-up menu.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const bool outer = pressing_;
    pressing_ = true;
    QTableView::mousePressEvent(event);
    pressing_ = outer;
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        RaiseDblClick();
    }
}

void StringGrid::RaiseDblClick() {
    if (onDblClick) {
        const auto handler = onDblClick;
        handler();
    }
}

QModelIndex StringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    int col = curCol_;
    int row = curRow_;
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    switch (cursorAction) {
    case MoveUp:
        row = std::max(row - 1, FixedRows());
        break;
    case MoveDown:
        row = std::min(row + 1, RowCount() - 1);
        break;
    case MoveLeft:
        col = std::max(col - 1, FixedCols());
        break;
    case MoveRight:
        col = std::min(col + 1, ColCount() - 1);
        break;
    case MovePageUp:
        row = std::max(row - VisibleDataRows(), FixedRows());
        break;
    case MovePageDown:
        row = std::min(row + VisibleDataRows(), RowCount() - 1);
        break;
    case MoveHome:
        col = FixedCols();
        if (control) {
            row = FixedRows();
        }
        break;
    case MoveEnd:
        col = ColCount() - 1;
        if (control) {
            row = RowCount() - 1;
        }
        break;
    case MoveNext:
    case MovePrevious:
        // Tab in the cell editor only closes it; the grid's own Tab leaves the grid.
        return {};
    }
    return model_->index(row, col);
}

int StringGrid::VisibleDataRows() const {
    return std::max(1, viewport()->height() / std::max(RowHeight(), 1));
}

void StringGrid::ShowFixedCells(int oldCols, int oldRows) {
    const int cols = std::min(std::max(oldCols, FixedCols()), ColCount());
    for (int col = 0; col < cols; ++col) {
        setColumnHidden(col, col < FixedCols());
    }
    const int rows = std::min(std::max(oldRows, FixedRows()), RowCount());
    for (int row = 0; row < rows; ++row) {
        setRowHidden(row, row < FixedRows());
    }
    horizontalHeader()->setVisible(FixedRows() > 0);
    verticalHeader()->setVisible(FixedCols() > 0);
    updateGeometries();
    RepaintFixedCells();
}

void StringGrid::RepaintFixedCells() {
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    if (corner_ != nullptr) {
        corner_->update();
    }
}

void StringGrid::FixedCellChanged(int col, int row) {
    if (row < FixedRows()) {
        horizontalHeader()->viewport()->update();
    }
    if (col < FixedCols()) {
        verticalHeader()->viewport()->update();
    }
    if (corner_ != nullptr && row < FixedRows() && col < FixedCols()) {
        corner_->update();
    }
}

void StringGrid::updateGeometries() {
    QTableView::updateGeometries();
    // The headers' sizes follow the fixed cells, which the headers report in their size hints.
    if (corner_ != nullptr) {
        corner_->update();
    }
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == corner_ && event->type() == QEvent::Paint) {
        PaintCorner(*corner_);
        return true;
    }
    if (watched == corner_ && event->type() == QEvent::MouseButtonDblClick) {
        RaiseDblClick();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void StringGrid::PaintCorner(QWidget& corner) {
    QPainter painter(&corner);
    const int height = RowHeight();
    int left = 0;
    for (int col = 0; col < FixedCols(); ++col) {
        const int width = ColWidth(col);
        for (int row = 0; row < FixedRows(); ++row) {
            PaintFixedCell(painter, *this, QRect(left, row * height, width, height), col, row);
        }
        left += width;
    }
}

QRect StringGrid::CellRect(int col, int row) const {
    if (!model_->Contains(col, row)) {
        return {};
    }
    const QRect area = viewport()->geometry();
    const int height = RowHeight();
    int x = 0;
    int width = ColWidth(col);
    if (col < FixedCols()) {
        x = verticalHeader()->geometry().left();
        for (int c = 0; c < col; ++c) {
            x += ColWidth(c);
        }
    } else {
        x = area.left() + columnViewportPosition(col);
        width = columnWidth(col);
    }
    const int y =
        row < FixedRows() ? horizontalHeader()->geometry().top() + row * height : area.top() + rowViewportPosition(row);
    return {x, y, width, row < FixedRows() ? height : rowHeight(row)};
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Only the current cell is edited; a double click whose move was refused edits nothing.
    if (index.column() != curCol_ || index.row() != curRow_) {
        return false;
    }
    return QTableView::edit(index, trigger, event);
}

void StringGrid::keyboardSearch(const QString&) {
    // Typing into a grid that is not editable does not jump to a matching cell.
}
