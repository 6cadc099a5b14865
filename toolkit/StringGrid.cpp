#include "toolkit/StringGrid.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

constexpr int kDefaultCount = 5;

// Runs an event's handler through a copy, so that the handler may replace the event while it runs.
template <typename Handler, typename... Args> void Raise(const Handler& handler, Args&... args) {
    if (handler) {
        const Handler copy = handler;
        copy(args...);
    }
}

} // namespace

StringGrid::StringGrid(QWidget* parent) : QAbstractScrollArea(parent), editor_(*this, *viewport()) {
    // The cells are painted straight onto the viewport; the fixed ones in the margins around it,
    // which the scroll area keeps for them.
    // The grid covers its whole rectangle: its frame, the viewport, the fixed cells and the bars. Filling it first
    // lets what repaints inside it (a bar, a fixed cell) stop at the grid instead of the boxes behind it.
    setAutoFillBackground(true);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        // The scroll area lays its bars out again after every change of their range, and with both bars showing
        // each such layout re-stacks them, which repaints both and every box behind them. LayOut asks for that
        // layout only when a bar comes or goes.
        disconnect(bar, SIGNAL(rangeChanged(int, int)), this, SLOT(_q_showOrHideScrollBars()));
    }
    Reshape(kDefaultCount, kDefaultCount);
    SetFixed(1, 1);
    LayOut();
    // Each keystroke goes into the cell at once, so the cell always shows what was typed.
    editor_.onEdited = [this](const QString& text) { SetCell(curCol_, curRow_, text); };
}

StringGrid::~StringGrid() {
    // Handlers may point into windows that are already going away.
    onSelectCell = nullptr;
    onClick = nullptr;
    onDblClick = nullptr;
    editor_.onEdited = nullptr;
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
    SetFixed(std::min(FixedCols(), cols - 1), std::min(FixedRows(), rows - 1));
    const int col = std::max(std::min(curCol_, cols - 1), FixedCols());
    const int row = std::max(std::min(curRow_, rows - 1), FixedRows());
    const bool moved = col != curCol_ || row != curRow_;
    const bool newColumns = cols != ColCount();
    const int firstChangedRow = std::min(rows, RowCount());
    const auto scrolls = [this] {
        return std::pair(horizontalScrollBar()->maximum() > 0, verticalScrollBar()->maximum() > 0);
    };
    const auto scrolledBefore = scrolls();
    cells_.Reshape(cols, rows);
    layout_.SetColCount(cols);
    LayOut();
    // Rows that go may leave their columns narrower, and rows above may come into view.
    Fit(-1);
    // A scroll bar that comes or goes narrows or widens the viewport and the fixed strips beside it.
    if (newColumns || scrolls() != scrolledBefore) {
        RepaintAll();
    } else {
        RowsChanged(firstChangedRow);
    }
    emit cellsChanged();
    if (moved) {
        PutCurrent(col, row);
        // The cell is gone, so the move stands whatever the handler answers.
        RaiseSelectCell(col, row);
    }
}

void StringGrid::SetFixed(int cols, int rows) {
    if (!cells_.SetFixed(cols, rows)) {
        return;
    }
    RepaintAll();
    // Every cell may have changed from fixed to scrolled or back, the edited one included.
    editor_.Show(Cell(curCol_, curRow_));
    emit cellsChanged();
}

void StringGrid::SetFixedRows(int count) {
    ChangeFixed(FixedCols(), std::clamp(count, 0, RowCount() - 1));
}

void StringGrid::SetFixedCols(int count) {
    ChangeFixed(std::clamp(count, 0, ColCount() - 1), FixedRows());
}

void StringGrid::ChangeFixed(int cols, int rows) {
    if (cols == FixedCols() && rows == FixedRows()) {
        return;
    }
    SetFixed(cols, rows);
    LayOut();
    Fit(-1);
    PutCurrent(FixedCols(), FixedRows());
}

void StringGrid::SetColWidth(int col, int width) {
    SetColWidths(col, {width});
}

void StringGrid::SetColWidths(int first, const std::vector<int>& widths) {
    if (!layout_.SetColWidths(first, widths)) {
        return;
    }
    Fit(-1);
    LayOut();
    RepaintAll();
}

void StringGrid::SetDefaultRowHeight(int height) {
    if (!layout_.SetRowHeight(height)) {
        return;
    }
    LayOut();
    Fit(-1, true);
    RepaintAll();
}

void StringGrid::SetCell(int col, int row, const QString& text) {
    const bool fits = fitToTexts_ && layout_.RowInView(row, viewport()->height());
    const int before = fits ? NeededWidth(Cell(col, row)) : 0;
    // A refresh rewrites every cell; most keep their text, and those cost no repaint.
    if (!cells_.Store(col, row, text)) {
        return;
    }
    // A wider text widens its column; the column narrows only when the text it was as wide as goes.
    const int needed = fits ? NeededWidth(text) : 0;
    if (needed > ColWidth(col) || (needed < before && before == ColWidth(col))) {
        Fit(col, needed > before);
    }
    CellChanged(col, row);
}

void StringGrid::CellChanged(int col, int row) {
    if (col == curCol_ && row == curRow_) {
        editor_.Show(Cell(col, row));
    }
    if (!cells_.IsFixed(col, row)) {
        const QRect shown = layout_.DataRect(col, row) & viewport()->rect();
        if (!shown.isEmpty()) {
            viewport()->update(shown);
        }
    } else {
        const QRect shown = CellRect(col, row) & contentsRect();
        if (!shown.isEmpty()) {
            update(shown);
        }
    }
    emit cellChanged(col, row);
}

void StringGrid::SetCellSource(std::function<std::optional<QString>(int col, int row)> source) {
    cells_.SetSource(std::move(source));
    AllCellsChanged();
}

void StringGrid::RewriteFromSource() {
    cells_.RewriteFromSource();
    AllCellsChanged();
}

void StringGrid::AllCellsChanged() {
    Fit(-1);
    // The source may cover fixed cells too, such as row numbers.
    RepaintAll();
    // An open in-place editor shows the new text of its cell.
    editor_.Show(Cell(curCol_, curRow_));
    emit cellsChanged();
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

void StringGrid::SetEditableCol(int col) {
    SetEditable(true);
    editableCol_ = col;
}

void StringGrid::SetEditable(bool editable) {
    editable_ = editable;
    editableCol_ = -1;
    // Input methods may start typing into the current cell.
    setAttribute(Qt::WA_InputMethodEnabled, editable);
}

void StringGrid::CloseEditor() {
    editor_.Close();
}

void StringGrid::SetFixedColor(const QColor& color) {
    fixedColor_ = color;
    update();
}

void StringGrid::SetTextColor(std::function<QColor(int col, int row, const QString& text)> color) {
    painter_.textColor = std::move(color);
    viewport()->update();
}

bool StringGrid::RaiseSelectCell(int col, int row) {
    bool canSelect = true;
    Raise(onSelectCell, col, row, canSelect);
    return canSelect;
}

void StringGrid::RaiseClick() {
    Raise(onClick);
}

void StringGrid::RaiseDblClick() {
    Raise(onDblClick);
}

bool StringGrid::TryMoveTo(int col, int row, bool raiseClick) {
    if (!cells_.IsDataCell(col, row) || !RaiseSelectCell(col, row)) {
        return false;
    }
    // The handler may have shrunk the grid under the target.
    if (!cells_.IsDataCell(col, row)) {
        return false;
    }
    PutCurrent(col, row);
    if (raiseClick) {
        RaiseClick();
    }
    return true;
}

void StringGrid::PutCurrent(int col, int row) {
    if (col == curCol_ && row == curRow_) {
        return;
    }
    // What the editor holds is in its cell already.
    editor_.Close();
    if (cells_.IsDataCell(curCol_, curRow_)) {
        viewport()->update(layout_.DataRect(curCol_, curRow_));
    }
    curCol_ = col;
    curRow_ = row;
    viewport()->update(layout_.DataRect(curCol_, curRow_));
    if (!isVisible()) {
        scrollOnShow_ = true;
    } else if (scrollOnMove_ && !input_.DragScrolling()) {
        ScrollToCurrent();
    }
    emit currentCellMoved(col, row);
}

bool StringGrid::OpenEditor(QEvent* forward) {
    const bool editable = editable_ && (editableCol_ < 0 || editableCol_ == curCol_);
    if (!editable || editor_.IsOpen() || !cells_.IsDataCell(curCol_, curRow_)) {
        return false;
    }
    editor_.Open(Cell(curCol_, curRow_), layout_.DataRect(curCol_, curRow_), forward);
    return true;
}

QVariant StringGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The keyboard's menu key opens the pop-up menu over the current cell.
    if (query == Qt::ImCursorRectangle) {
        return layout_.DataRect(curCol_, curRow_);
    }
    return QAbstractScrollArea::inputMethodQuery(query);
}
