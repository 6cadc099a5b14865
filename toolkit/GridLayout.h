#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace toolkit {

class GridCells;

// Where a grid's cells lie, without the widget: the column widths, the row height, and how far the cells that
// are not fixed are scrolled. The fixed rows and columns lie in margins above and left of the viewport, where
// the other cells scroll; "viewport" coordinates start at its top left corner.
//
// The scroll bars count whole columns and rows: a value is the number of columns or rows scrolled past, and
// the last value shows the last column and row whole at the viewport's far edge.
class GridLayout {
public:
    explicit GridLayout(const GridCells& cells);

    // New columns get the default width.
    void SetColCount(int cols);
    // Columns `first` onwards, one width each; widths past the last column are ignored, a negative one is none.
    // Returns whether any column was in the grid.
    bool SetColWidths(int first, const std::vector<int>& widths);
    // 0 outside the grid.
    int ColWidth(int col) const;
    // Fitting to the texts, the widths set are the least each column takes: a column (or every column for
    // col < 0) becomes as wide as the widest text of its fixed rows and of the rows in a viewport `height` high
    // needs, by `needed` (0 for an empty text), or, `widenOnly`, wider only. Returns whether any width changed.
    bool FitToTexts(int col, int height, bool widenOnly, const std::function<int(const QString& text)>& needed);
    // Whether a row is fixed or shows in a viewport `height` high.
    bool RowInView(int row, int height) const;
    // At least 1; returns whether the height changed.
    bool SetRowHeight(int height);
    int RowHeight() const { return rowHeight_; }

    int FixedWidth() const;
    int FixedHeight() const;
    // The left edge of a column that is not fixed, counted from the first such column.
    int DataLeft(int col) const;
    int DataWidth() const;
    int DataHeight() const;
    int OffsetX() const { return offsetX_; }
    int OffsetY() const { return offsetY_; }

    // The scroll bars' last values and pages for a viewport of this size.
    struct Ranges {
        int lastCol = 0;
        int colsInView = 1;
        int lastRow = 0;
        int rowsInView = 1;
    };
    Ranges ScrollRanges(const QSize& viewport) const;
    // The rows a page key moves by.
    int VisibleDataRows(int height) const;
    // Takes the scroll bars' values; `last...` tells that a bar stands at its end.
    void ScrollTo(int colValue, bool lastCol, int rowValue, bool lastRow, const QSize& viewport);
    // The scroll values that bring a cell that is not fixed into view by as little as it takes (a cell out of
    // view comes in at the near edge); nothing where it shows already.
    std::optional<int> ColValueShowing(int col, int viewportWidth) const;
    std::optional<int> RowValueShowing(int row, int viewportHeight) const;

    // A cell that is not fixed, in the viewport's coordinates.
    QRect DataRect(int col, int row) const;
    // The cell that is not fixed under a point of the viewport; false beyond the last row or column.
    bool DataCellAt(const QPoint& point, int& col, int& row) const;
    // Where a cell, fixed or not, shows for a viewport at `area` (empty outside the grid).
    QRect CellRect(int col, int row, const QRect& area) const;
    // Whether a point lies on the fixed rows or columns beside a viewport at `area`.
    bool OnFixedCells(const QPoint& point, const QRect& area) const;

private:
    const GridCells& cells_;
    std::vector<int> colWidths_;
    // The widths set, which fitting to the texts does not go below.
    std::vector<int> leastWidths_;
    int rowHeight_;
    // Pixels scrolled past in the cells that are not fixed.
    int offsetX_ = 0;
    int offsetY_ = 0;
};

} // namespace toolkit
