#include "toolkit/GridInput.h"

#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>

namespace toolkit {

namespace {

// How near the viewport's edge a drag scrolls, and how often.
constexpr int kDragScrollMargin = 16;
constexpr int kDragScrollInterval = 50;

} // namespace

GridInput::GridInput(StringGrid& grid) : grid_(grid) {}

void GridInput::KeyPress(QKeyEvent* event) {
    // Any key cancels the scroll that follows a click.
    delayedScroll_.stop();
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(grid_.Cell(grid_.Col(), grid_.Row()));
        event->accept();
    }
    const GridCells& cells = grid_.cells_;
    int col = grid_.Col();
    int row = grid_.Row();
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const int page = grid_.layout_.VisibleDataRows(grid_.viewport()->height());
    bool moves = true;
    switch (event->key()) {
    case Qt::Key_Up:
        row = std::max(row - 1, cells.FixedRows());
        break;
    case Qt::Key_Down:
        row = std::min(row + 1, cells.Rows() - 1);
        break;
    case Qt::Key_Left:
        col = std::max(col - 1, cells.FixedCols());
        break;
    case Qt::Key_Right:
        col = std::min(col + 1, cells.Cols() - 1);
        break;
    case Qt::Key_PageUp:
        row = std::max(row - page, cells.FixedRows());
        break;
    case Qt::Key_PageDown:
        row = std::min(row + page, cells.Rows() - 1);
        break;
    case Qt::Key_Home:
        col = cells.FixedCols();
        if (control) {
            row = cells.FixedRows();
        }
        break;
    case Qt::Key_End:
        col = cells.Cols() - 1;
        if (control) {
            row = cells.Rows() - 1;
        }
        break;
    default:
        moves = false;
        break;
    }
    if (moves && (col != grid_.Col() || row != grid_.Row())) {
        // Refused or not, the key was the grid's.
        grid_.TryMoveTo(col, row, true);
        event->accept();
        return;
    }
    switch (event->key()) {
    // A move key that cannot move, and the keys the grid has no use for, go on to the window.
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        event->ignore();
        break;
    case Qt::Key_F2:
        if (!grid_.OpenEditor(nullptr)) {
            event->ignore();
        }
        break;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // Enter that comes up from the editor ends with the grid; on the grid itself it is the window's.
        if (!grid_.editor_.IsOpen() || grid_.hasFocus()) {
            event->ignore();
        }
        break;
    default: {
        if (event->matches(QKeySequence::SelectAll)) {
            // Only one cell is ever selected.
            break;
        }
        const bool modified = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (event->text().isEmpty() || modified) {
            event->ignore();
            break;
        }
        // A typed character opens the editor with the cell's text selected, and replaces it; the key then goes on
        // to the window as well. A grid that is not editable takes the key and does nothing: there is no
        // jumping to a cell by its text.
        if (grid_.OpenEditor(event)) {
            event->ignore();
        } else {
            event->accept();
        }
        break;
    }
    }
}

void GridInput::MousePress(QMouseEvent* event) {
    delayedScroll_.stop();
    // The left and the right button move the current cell alike, the right one before the pop-up menu opens, so
    // that the menu acts on the cell clicked; only the left one drags.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        event->accept();
        return;
    }
    int col = 0;
    int row = 0;
    if (!grid_.layout_.DataCellAt(event->position().toPoint(), col, row)) {
        pressedCol_ = pressedRow_ = -1;
        return;
    }
    pressedCol_ = col;
    pressedRow_ = row;
    dragging_ = event->button() == Qt::LeftButton;
    {
        // The pressed cell stays under the pointer; a press on the current cell raises the events too.
        const auto restore = qScopeGuard([this, old = grid_.scrollOnMove_] { grid_.scrollOnMove_ = old; });
        grid_.scrollOnMove_ = false;
        grid_.TryMoveTo(col, row, true);
    }
    // Scrolled into view once it is clear that no double click follows.
    delayedScroll_.start(QApplication::doubleClickInterval() + 100, this);
}

void GridInput::MouseMove(QMouseEvent* event) {
    // Dragging with the left button held takes the current cell along.
    if (!event->buttons().testFlag(Qt::LeftButton) || grid_.editor_.IsOpen()) {
        return;
    }
    dragging_ = true;
    const QPoint point = event->position().toPoint();
    int col = 0;
    int row = 0;
    if (!grid_.layout_.DataCellAt(point, col, row)) {
        return;
    }
    if (col != grid_.Col() || row != grid_.Row()) {
        grid_.TryMoveTo(col, row, true);
    } else if (NearEdge(point) && !dragScroll_.isActive()) {
        dragScrollStep_ = 0;
        dragScroll_.start(kDragScrollInterval, this);
    }
}

void GridInput::MouseRelease(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
    }
    event->ignore();
}

void GridInput::MouseDoubleClick(QMouseEvent* event) {
    int col = 0;
    int row = 0;
    const bool onCell = grid_.layout_.DataCellAt(event->position().toPoint(), col, row);
    if (!onCell || col != pressedCol_ || row != pressedRow_) {
        // Not the cell the first click pressed: this click counts as a press of its own.
        QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(), event->globalPosition(),
                          event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
        MousePress(&press);
    } else if (event->button() == Qt::LeftButton && col == grid_.Col() && row == grid_.Row()) {
        // Only the current cell is edited; a double click whose move was refused edits nothing.
        delayedScroll_.stop();
        grid_.OpenEditor(nullptr);
    }
    if (event->button() == Qt::LeftButton) {
        grid_.RaiseDblClick();
    }
}

bool GridInput::FixedCellsMouse(QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!grid_.layout_.OnFixedCells(mouse->position().toPoint(), grid_.viewport()->geometry())) {
        return false;
    }
    // On the fixed cells a press focuses the grid and moves nothing; a double click with any button is one on the
    // grid.
    if (event->type() == QEvent::MouseButtonDblClick) {
        grid_.RaiseDblClick();
    }
    event->accept();
    return true;
}

void GridInput::InputMethod(QInputMethodEvent* event) {
    // A composed character starts editing as a typed one does.
    if (event->commitString().isEmpty() || !grid_.OpenEditor(nullptr)) {
        event->ignore();
        return;
    }
    grid_.editor_.Forward(event);
}

bool GridInput::NearEdge(const QPoint& point) const {
    const QRect area = grid_.viewport()->rect();
    return point.y() - area.top() < kDragScrollMargin || area.bottom() - point.y() < kDragScrollMargin ||
           point.x() - area.left() < kDragScrollMargin || area.right() - point.x() < kDragScrollMargin;
}

void GridInput::DragScroll() {
    QScrollBar& vertical = *grid_.verticalScrollBar();
    QScrollBar& horizontal = *grid_.horizontalScrollBar();
    dragScrollStep_ = std::min(dragScrollStep_ + 1, std::max(vertical.pageStep(), horizontal.pageStep()));
    const int verticalValue = vertical.value();
    const int horizontalValue = horizontal.value();
    const QPoint point = grid_.viewport()->mapFromGlobal(QCursor::pos());
    const QRect area = grid_.viewport()->rect();
    if (point.y() - area.top() < kDragScrollMargin) {
        vertical.setValue(verticalValue - dragScrollStep_);
    } else if (area.bottom() - point.y() < kDragScrollMargin) {
        vertical.setValue(verticalValue + dragScrollStep_);
    }
    if (point.x() - area.left() < kDragScrollMargin) {
        horizontal.setValue(horizontalValue - dragScrollStep_);
    } else if (area.right() - point.x() < kDragScrollMargin) {
        horizontal.setValue(horizontalValue + dragScrollStep_);
    }
    // The button let go, or nothing left to scroll: the drag is over.
    if (!dragging_ || (vertical.value() == verticalValue && horizontal.value() == horizontalValue)) {
        dragScroll_.stop();
        return;
    }
    // The cells scroll by under the resting pointer; the one it now rests on becomes current, as a drag over
    // it would make it.
    int col = 0;
    int row = 0;
    if (grid_.layout_.DataCellAt(point, col, row) && (col != grid_.Col() || row != grid_.Row())) {
        grid_.TryMoveTo(col, row, true);
    }
}

void GridInput::timerEvent(QTimerEvent* event) {
    if (event->timerId() == dragScroll_.timerId()) {
        DragScroll();
        return;
    }
    if (event->timerId() != delayedScroll_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    delayedScroll_.stop();
    if (pressedCol_ == grid_.Col() && pressedRow_ == grid_.Row()) {
        grid_.ScrollToCurrent();
    }
}

} // namespace toolkit
