#pragma once

#include <QBasicTimer>
#include <QObject>

class QEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QPoint;
class StringGrid;

namespace toolkit {

// What a grid does with the keyboard and the mouse:
//  - the move keys move the current cell (a page by the rows that show, Home and End along the row, with Ctrl to
//    the corners); a move key that cannot move, and the keys the grid has no use for, go on to the window;
//  - F2, a typed character and a double click on the current cell open the in-place editor of an editable grid;
//  - a left or right press makes the cell under it current without scrolling, so that it stays under the pointer
//    (the right one before the pop-up menu opens, which then acts on that cell), and it is scrolled into view a
//    moment later unless a double click follows; dragging with the left button takes the current cell along, and
//    held at or past an edge of the viewport the cells scroll on by steps that grow;
//  - on the fixed cells a press focuses the grid and moves nothing; a double click anywhere is one on the grid.
class GridInput : public QObject {
public:
    explicit GridInput(StringGrid& grid);

    void KeyPress(QKeyEvent* event);
    void MousePress(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseRelease(QMouseEvent* event);
    void MouseDoubleClick(QMouseEvent* event);
    // A mouse event on the grid itself, outside the viewport; returns whether it was one on the fixed cells.
    bool FixedCellsMouse(QEvent* event);
    void InputMethod(QInputMethodEvent* event);

    // The user scrolled, or a key came: the scroll that follows a click is off.
    void CancelDelayedScroll() { delayedScroll_.stop(); }
    // While the drag scrolls, a move of the current cell scrolls nothing more.
    bool DragScrolling() const { return dragScroll_.isActive(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool NearEdge(const QPoint& point) const;
    void DragScroll();

    StringGrid& grid_;
    QBasicTimer delayedScroll_;
    int pressedCol_ = -1;
    int pressedRow_ = -1;
    bool dragging_ = false;
    QBasicTimer dragScroll_;
    int dragScrollStep_ = 0;
};

} // namespace toolkit
