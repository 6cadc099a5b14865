/*
 * Converts between cells and pixels for a grid whose columns have their own widths and whose rows
 * share one height. Scroll positions count whole columns and rows: ScrollRanges gives their
 * limits, ScrollTo turns them into the pixel offsets that the other methods subtract or add, and
 * ColValueShowing and RowValueShowing find the position that brings a cell into view. The shape is
 * read from the GridCells, so SetColCount has to follow its column count before widths are looked
 * up.
 */
#include "toolkit/GridLayout.h"

#include "toolkit/GridCells.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;

} // namespace

GridLayout::GridLayout(const GridCells& cells) : cells_(cells), rowHeight_(kDefaultRowHeight) {}

void GridLayout::SetColCount(int cols) {
    colWidths_.resize(static_cast<size_t>(cols), kDefaultColWidth);
    leastWidths_.resize(static_cast<size_t>(cols), kDefaultColWidth);
}

bool GridLayout::SetColWidths(int first, const std::vector<int>& widths) {
    // Widths past the last column are dropped: with 5 columns, four widths from column 3 on set
    // only columns 3 and 4.
    const int end = std::min(static_cast<int>(colWidths_.size()), first + static_cast<int>(widths.size()));
    if (first < 0 || first >= end) {
        return false;
    }
    for (int col = first; col < end; ++col) {
        const int width = std::max(widths[static_cast<size_t>(col - first)], 0);
        colWidths_[static_cast<size_t>(col)] = width;
        // Also the floor that FitToTexts returns to when it may narrow a column.
        leastWidths_[static_cast<size_t>(col)] = width;
    }
    return true;
}

bool GridLayout::FitToTexts(int col, int height, bool widenOnly,
                            const std::function<int(const QString& text)>& needed) {
    // Only the rows that show are measured, so that fitting costs the same at 2 rows as at 45000.
    const int fixedRows = cells_.FixedRows();
    // With 1 fixed row, height 24, offset 30 and a viewport of 100, first is 1 + 30 / 24 = 2 and
    // last is 1 + 129 / 24 = 6. Rows cut by an edge count; the -1 leaves out a row that starts
    // just below the viewport.
    const int first = fixedRows + offsetY_ / rowHeight_;
    const int last = std::min(cells_.Rows() - 1, fixedRows + (offsetY_ + std::max(height, 1) - 1) / rowHeight_);
    // A negative column means all columns.
    const int firstCol = col < 0 ? 0 : col;
    const int endCol = col < 0 ? cells_.Cols() : std::min(col + 1, cells_.Cols());
    bool changed = false;
    for (int c = firstCol; c < endCol; ++c) {
        int& current = colWidths_[static_cast<size_t>(c)];
        // Starting from the current width lets a column only grow; starting from the least width
        // lets it shrink again when long texts have scrolled away.
        int width = widenOnly ? current : leastWidths_[static_cast<size_t>(c)];
        for (int row = 0; row < fixedRows; ++row) {
            width = std::max(width, needed(cells_.Text(c, row)));
        }
        for (int row = first; row <= last; ++row) {
            width = std::max(width, needed(cells_.Text(c, row)));
        }
        changed = changed || current != width;
        current = width;
    }
    return changed;
}

bool GridLayout::RowInView(int row, int height) const {
    if (row < cells_.FixedRows()) {
        return true;
    }
    const int top = (row - cells_.FixedRows()) * rowHeight_ - offsetY_;
    // A row showing a single pixel is in view; one that merely touches an edge is not.
    return top + rowHeight_ > 0 && top < height;
}

int GridLayout::ColWidth(int col) const {
    return col >= 0 && col < static_cast<int>(colWidths_.size()) ? colWidths_[static_cast<size_t>(col)] : 0;
}

bool GridLayout::SetRowHeight(int height) {
    // Other methods divide by the row height, so it must not reach 0.
    height = std::max(height, 1);
    if (height == rowHeight_) {
        return false;
    }
    rowHeight_ = height;
    return true;
}

int GridLayout::FixedWidth() const {
    int width = 0;
    for (int col = 0; col < cells_.FixedCols(); ++col) {
        width += colWidths_[static_cast<size_t>(col)];
    }
    return width;
}

int GridLayout::FixedHeight() const {
    return cells_.FixedRows() * rowHeight_;
}

int GridLayout::DataLeft(int col) const {
    int left = 0;
    for (int c = cells_.FixedCols(); c < col; ++c) {
        left += colWidths_[static_cast<size_t>(c)];
    }
    return left;
}

int GridLayout::DataWidth() const {
    return DataLeft(cells_.Cols());
}

int GridLayout::DataHeight() const {
    return (cells_.Rows() - cells_.FixedRows()) * rowHeight_;
}

GridLayout::Ranges GridLayout::ScrollRanges(const QSize& viewport) const {
    // The last position shows the last column whole.
    int cols = 0;
    // Counted from the right: with columns of 64 and a viewport of 150, two fit (128) and a third
    // (192) does not.
    for (int col = cells_.Cols() - 1, used = 0; col >= cells_.FixedCols(); --col) {
        used += colWidths_[static_cast<size_t>(col)];
        if (used > viewport.width()) {
            break;
        }
        ++cols;
    }
    const int dataCols = cells_.Cols() - cells_.FixedCols();
    const int dataRows = cells_.Rows() - cells_.FixedRows();
    Ranges ranges;
    // At least one counts as in view, even when the last column is wider than the viewport.
    ranges.colsInView = std::max(cols, 1);
    ranges.rowsInView = std::max(std::min(dataRows, viewport.height() / rowHeight_), 1);
    ranges.lastCol = std::max(dataCols - ranges.colsInView, 0);
    ranges.lastRow = std::max(dataRows - ranges.rowsInView, 0);
    return ranges;
}

int GridLayout::VisibleDataRows(int height) const {
    return std::max(1, height / rowHeight_);
}

// Ten data rows of 24 in a viewport of 100 have last position 6. That gives offset 240 - 100 = 140
// and not 6 * 24 = 144, so no gap is left below the last row.
void GridLayout::ScrollTo(int colValue, bool lastCol, int rowValue, bool lastRow, const QSize& viewport) {
    // At the last position the last row and column end at the viewport's edge; elsewhere the first one shown
    // starts at it.
    offsetY_ = lastRow ? DataHeight() - viewport.height() : rowValue * rowHeight_;
    offsetX_ = lastCol ? DataWidth() - viewport.width() : DataLeft(cells_.FixedCols() + colValue);
    // Data smaller than the viewport would give a negative offset and push the first cell away
    // from the edge.
    offsetX_ = std::max(offsetX_, 0);
    offsetY_ = std::max(offsetY_, 0);
}

// Returns nothing when the column already shows whole, so the caller need not scroll.
std::optional<int> GridLayout::ColValueShowing(int col, int viewportWidth) const {
    const QRect cell = DataRect(col, cells_.FixedRows());
    const int fixedCols = cells_.FixedCols();
    if (cell.left() < 0) {
        return col - fixedCols;
    }
    // QRect's right() is the last pixel inside the cell, so a cell ending exactly at the
    // viewport's edge still passes.
    if (cell.right() < viewportWidth) {
        return std::nullopt;
    }
    // Moves the start left while whole columns still fit, so the target ends up last in view. With
    // no fixed columns, widths of 64 and a viewport of 150, column 5 gives 4: columns 4 and 5 take
    // 128, and column 3 would make 192.
    int first = col;
    for (int used = cell.width(); first > fixedCols; --first) {
        used += ColWidth(first - 1);
        if (used > viewportWidth) {
            break;
        }
    }
    return first - fixedCols;
}

std::optional<int> GridLayout::RowValueShowing(int row, int viewportHeight) const {
    const QRect cell = DataRect(cells_.FixedCols(), row);
    const int dataRow = row - cells_.FixedRows();
    // A row taller than the viewport can never show whole, so its top is shown.
    if (cell.top() < 0 || rowHeight_ > viewportHeight) {
        return dataRow;
    }
    if (cell.bottom() < viewportHeight) {
        return std::nullopt;
    }
    const int whole = std::max(viewportHeight / rowHeight_, 1);
    // With rows of 24 in a viewport of 100, four show whole, so data row 9 gives position 6.
    return std::max(dataRow - whole + 1, 0);
}

QRect GridLayout::DataRect(int col, int row) const {
    return {DataLeft(col) - offsetX_, (row - cells_.FixedRows()) * rowHeight_ - offsetY_, ColWidth(col), rowHeight_};
}

bool GridLayout::DataCellAt(const QPoint& point, int& col, int& row) const {
    const int y = point.y() + offsetY_;
    const int x = point.x() + offsetX_;
    // Tested before dividing, as integer division rounds toward zero: -5 / 24 is 0 and would hit
    // the first data row.
    if (y < 0 || x < 0) {
        return false;
    }
    row = cells_.FixedRows() + y / rowHeight_;
    if (row >= cells_.Rows()) {
        return false;
    }
    int left = 0;
    for (col = cells_.FixedCols(); col < cells_.Cols(); ++col) {
        // left is now the right edge of this column, so a column of width 0 is never hit. When the
        // method returns false, col and row may hold values past the grid.
        left += colWidths_[static_cast<size_t>(col)];
        if (x < left) {
            return true;
        }
    }
    return false;
}

QRect GridLayout::CellRect(int col, int row, const QRect& area) const {
    if (!cells_.Contains(col, row)) {
        return {};
    }
    const int fixedCols = cells_.FixedCols();
    const int fixedRows = cells_.FixedRows();
    // Fixed columns end at the area's left edge and ignore the scroll offset; data columns start
    // there and move with it.
    int x = area.left() - FixedWidth();
    if (col < fixedCols) {
        for (int c = 0; c < col; ++c) {
            x += ColWidth(c);
        }
    } else {
        x = area.left() + DataLeft(col) - offsetX_;
    }
    const int y = row < fixedRows ? area.top() - FixedHeight() + row * rowHeight_
                                  : area.top() + (row - fixedRows) * rowHeight_ - offsetY_;
    return {x, y, ColWidth(col), rowHeight_};
}

bool GridLayout::OnFixedCells(const QPoint& point, const QRect& area) const {
    const QRect fixed(area.left() - FixedWidth(), area.top() - FixedHeight(), area.width() + FixedWidth(),
                      area.height() + FixedHeight());
    // The strips above and to the left of the area, their shared corner included.
    return fixed.contains(point) && !area.contains(point);
}

} // namespace toolkit
