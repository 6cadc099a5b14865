// How the grid shows what it holds: the scroll area's margins and bars, the columns fitted to their texts, what
// is repainted, and the paint and show events; the cells themselves are laid out by toolkit::GridLayout and
// painted by toolkit::GridPainter.
#include "toolkit/StringGrid.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>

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

void StringGrid::SetFitToTexts(bool fit) {
    fitToTexts_ = fit;
    Fit(-1);
}

int StringGrid::NeededWidth(const QString& text) {
    return painter_.NeededWidth(text, font(), fontMetrics());
}

void StringGrid::Fit(int col, bool widenOnly) {
    const auto needed = [this](const QString& text) { return NeededWidth(text); };
    if (fitToTexts_ && !layingOut_ && layout_.FitToTexts(col, viewport()->height(), widenOnly, needed)) {
        LayOut();
        RepaintAll();
    }
}

void StringGrid::RepaintAll() {
    viewport()->update();
    // The fixed cells lie in the margins around the viewport; the scroll bars and the frame show as they did.
    const QRect area = viewport()->geometry();
    const int fixedWidth = layout_.FixedWidth();
    const int fixedHeight = layout_.FixedHeight();
    update(QRegion(area.left() - fixedWidth, area.top() - fixedHeight, area.width() + fixedWidth, fixedHeight) +
           QRegion(area.left() - fixedWidth, area.top(), fixedWidth, area.height()));
}

void StringGrid::SetScrollBarsVisible(bool horizontal, bool vertical) {
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    LayOut();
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
    const auto barsNeeded = [this] {
        return std::pair(horizontalScrollBar()->maximum() > 0, verticalScrollBar()->maximum() > 0);
    };
    const auto neededBefore = barsNeeded();
    horizontalScrollBar()->setRange(0, ranges.lastCol);
    horizontalScrollBar()->setPageStep(ranges.colsInView);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setRange(0, ranges.lastRow);
    verticalScrollBar()->setPageStep(ranges.rowsInView);
    verticalScrollBar()->setSingleStep(1);
    // A bar that comes or goes is laid out by the scroll area a moment later, as it would after any change of
    // range; a range that changes while both bars stay as they were needs no new layout.
    if (barsNeeded() != neededBefore) {
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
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
    Fit(-1, true);
    RepaintAll();
    editor_.Place(layout_.DataRect(curCol_, curRow_));
}

void StringGrid::resizeEvent(QResizeEvent*) {
    LayOut();
    Fit(-1, true);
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
