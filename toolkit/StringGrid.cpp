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

void StringGrid::RowsChanged(int first) {
    // Lines are added and removed at the end of a long grid, mostly out of view: the rows above the first one
    // that came or went show as they did, and the frame, the header and the parent under it need no repaint.
    const int top = std::max((first - FixedRows()) * RowHeight() - layout_.OffsetY(), 0);
    const QRect cells = viewport()->rect().adjusted(0, top, 0, 0);
    if (!cells.isEmpty()) {
        viewport()->update(cells);
    }
    const QRect area = viewport()->geometry();
    const int fixedWidth = layout_.FixedWidth();
    const QRect numbers(area.left() - fixedWidth, area.top() + top, fixedWidth, area.height() - top);
    if (!numbers.isEmpty()) {
        update(numbers);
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
    PutCurrent(FixedCols(), FixedRows());
}

void StringGrid::SetColWidth(int col, int width) {
    SetColWidths(col, {width});
}

void StringGrid::SetColWidths(int first, const std::vector<int>& widths) {
    if (!layout_.SetColWidths(first, widths)) {
        return;
    }
    LayOut();
    RepaintAll();
}

void StringGrid::SetDefaultRowHeight(int height) {
    if (!layout_.SetRowHeight(height)) {
        return;
    }
    LayOut();
    RepaintAll();
}

void StringGrid::SetCell(int col, int row, const QString& text) {
    // A refresh rewrites every cell; most keep their text, and those cost no repaint.
    if (cells_.Store(col, row, text)) {
        CellChanged(col, row);
    }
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
    // The source may cover fixed cells too, such as row numbers.
    RepaintAll();
    // An open in-place editor shows the new text of its cell.
    editor_.Show(Cell(curCol_, curRow_));
    emit cellsChanged();
}

void StringGrid::RepaintAll() {
    viewport()->update();
    update();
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
    editable_ = editable;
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

void StringGrid::SetScrollBarsVisible(bool visible) {
    const Qt::ScrollBarPolicy policy = visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    LayOut();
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
    if (!editable_ || editor_.IsOpen() || !cells_.IsDataCell(curCol_, curRow_)) {
        return false;
    }
    editor_.Open(Cell(curCol_, curRow_), layout_.DataRect(curCol_, curRow_), forward);
    return true;
}

void StringGrid::LayOut() {
    if (layingOut_) {
        return;
    }
    const auto restore = qScopeGuard([this] { layingOut_ = false; });
    layingOut_ = true;
    const int oldOffsetX = layout_.OffsetX();
    const int oldOffsetY = layout_.OffsetY();
    const int dataWidth = layout_.DataWidth();
    const int dataHeight = layout_.DataHeight();
    const QMargins margins(layout_.FixedWidth(), layout_.FixedHeight(), 0, 0);
    if (viewportMargins() != margins) {
        setViewportMargins(margins);
    }
    // Scroll bars that show or hide resize the viewport later, which lays the grid out again.
    QSize size = viewport()->size();
    const QSize most = maximumViewportSize();
    if (most.width() >= dataWidth && most.height() >= dataHeight) {
        size = most;
    }
    const toolkit::GridLayout::Ranges ranges = layout_.ScrollRanges(size);
    horizontalScrollBar()->setRange(0, ranges.lastCol);
    horizontalScrollBar()->setPageStep(ranges.colsInView);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setRange(0, ranges.lastRow);
    verticalScrollBar()->setPageStep(ranges.rowsInView);
    verticalScrollBar()->setSingleStep(1);
    UpdateOffsets();
    // A new range may leave the bars where they were yet move the cells, as when the last row was at the
    // viewport's bottom edge.
    if (layout_.OffsetX() != oldOffsetX || layout_.OffsetY() != oldOffsetY) {
        RepaintAll();
    }
    editor_.Place(layout_.DataRect(curCol_, curRow_));
}

void StringGrid::UpdateOffsets() {
    const QScrollBar& vertical = *verticalScrollBar();
    const QScrollBar& horizontal = *horizontalScrollBar();
    layout_.ScrollTo(horizontal.value(), horizontal.maximum() > 0 && horizontal.value() == horizontal.maximum(),
                     vertical.value(), vertical.maximum() > 0 && vertical.value() == vertical.maximum(),
                     viewport()->size());
}

void StringGrid::scrollContentsBy(int, int) {
    // The user scrolling cancels the scroll that follows a click.
    input_.CancelDelayedScroll();
    UpdateOffsets();
    RepaintAll();
    editor_.Place(layout_.DataRect(curCol_, curRow_));
}

void StringGrid::resizeEvent(QResizeEvent*) {
    LayOut();
}

void StringGrid::ScrollToCurrent() {
    if (!cells_.IsDataCell(curCol_, curRow_)) {
        return;
    }
    if (const auto value = layout_.ColValueShowing(curCol_, viewport()->width())) {
        horizontalScrollBar()->setValue(*value);
    }
    if (const auto value = layout_.RowValueShowing(curRow_, viewport()->height())) {
        verticalScrollBar()->setValue(*value);
    }
}

bool StringGrid::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint: {
        // The frame first, then the fixed cells in the margins it leaves around the viewport.
        const bool handled = QAbstractScrollArea::event(event);
        if (FixedCols() > 0 || FixedRows() > 0) {
            QPainter painter(this);
            painter_.PaintFixedArea(painter, static_cast<QPaintEvent*>(event)->rect(), viewport()->geometry(),
                                    palette(), fixedColor_, font());
        }
        return handled;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
        if (input_.FixedCellsMouse(event)) {
            return true;
        }
        break;
    case QEvent::Show:
        if (scrollOnShow_) {
            scrollOnShow_ = false;
            ScrollToCurrent();
        }
        break;
    default:
        break;
    }
    return QAbstractScrollArea::event(event);
}

void StringGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter_.PaintCells(painter, event->rect(), curCol_, curRow_,
                        toolkit::GridPainter::ColorsOf(palette(), isEnabled()), font(), fontMetrics());
}

QVariant StringGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The keyboard's menu key opens the pop-up menu over the current cell.
    if (query == Qt::ImCursorRectangle) {
        return layout_.DataRect(curCol_, curRow_);
    }
    return QAbstractScrollArea::inputMethodQuery(query);
}
