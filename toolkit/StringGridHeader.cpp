#include "toolkit/StringGridHeader.h"

#include "toolkit/StringGrid.h"
#include "toolkit/StringGridDelegate.h"

#include <QMouseEvent>
#include <QPainter>

StringGridHeader::StringGridHeader(Qt::Orientation orientation, StringGrid& grid)
    : QHeaderView(orientation, &grid), grid_(grid) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

void StringGridHeader::mousePressEvent(QMouseEvent* event) {
    // A click on a fixed cell focuses the grid and moves nothing.
    grid_.setFocus(Qt::MouseFocusReason);
    event->accept();
}

void StringGridHeader::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    // Beyond the last row or column the grid shows its empty background, not a header face.
    const int end = length() - offset();
    const QRect area = viewport()->rect();
    const QRect empty = orientation() == Qt::Horizontal ? QRect(end, 0, area.width() - end, area.height())
                                                        : QRect(0, end, area.width(), area.height() - end);
    if (!empty.isEmpty()) {
        QPainter painter(viewport());
        painter.fillRect(empty, palette().color(QPalette::Base));
    }
}

QSize StringGridHeader::sizeHint() const {
    // Only the thickness counts (the view lays the header out along its own side), and it comes from the fixed
    // cells: measuring the header's texts through the style, as a plain header does, would be wasted.
    if (orientation() == Qt::Horizontal) {
        return {length(), grid_.FixedRows() * grid_.RowHeight()};
    }
    int width = 0;
    for (int col = 0; col < grid_.FixedCols(); ++col) {
        width += grid_.ColWidth(col);
    }
    return {width, length()};
}

void StringGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (orientation() == Qt::Horizontal) {
        const int height = grid_.RowHeight();
        for (int row = 0; row < grid_.FixedRows(); ++row) {
            PaintFixedCell(*painter, grid_, QRect(rect.left(), rect.top() + row * height, rect.width(), height),
                           logicalIndex, row);
        }
        return;
    }
    int left = rect.left();
    for (int col = 0; col < grid_.FixedCols(); ++col) {
        const int width = grid_.ColWidth(col);
        PaintFixedCell(*painter, grid_, QRect(left, rect.top(), width, rect.height()), col, logicalIndex);
        left += width;
    }
}
