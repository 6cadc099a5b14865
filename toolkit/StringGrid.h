#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QStaticText>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QPainter;

// A grid of cell texts addressed by (column, row), with fixed header rows and columns,
// a current cell and three events:
//  - onSelectCell(col, row, canSelect) runs before the current cell moves; clearing
//    canSelect keeps the current cell where it is;
//  - onClick() runs after the current cell has moved, whether by mouse, keyboard or SetRow,
//    and when the user clicks a cell;
//  - onDblClick() runs when the user double-clicks anywhere in the grid, fixed cells included,
//    after the clicks have done what they do (an editable grid opens its editor).
// The events may call back into code that rewrites the grid (row counts, cells); that is safe.
//
// The current cell is never a fixed cell, and the grid always keeps at least one cell that is
// not fixed: a row or column count at or below the fixed count lowers the fixed count.
// A new grid has 5 columns and 5 rows, one of each fixed, and (1, 1) current.
class StringGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    int ColCount() const;
    // Same rules as SetRowCount, for columns.
    void SetColCount(int count);
    int RowCount() const;
    // Setting the present count does nothing. Lowering it below the current row moves the
    // current row to the new last row, raising onSelectCell but not onClick. That move cannot be
    // refused (the row is gone), and the event already sees the new row and row count.
    // Rows that come back after a lowering start empty.
    void SetRowCount(int count);
    int FixedRows() const;
    int FixedCols() const;
    // Changing a fixed count makes (FixedCols, FixedRows) current without raising events.
    void SetFixedRows(int count);
    void SetFixedCols(int count);

    void SetColWidth(int col, int width);
    // Columns `first` onwards, one width each, laid out once; widths past the last column are ignored.
    void SetColWidths(int first, const std::vector<int>& widths);
    int ColWidth(int col) const;
    // Every row, present and future, gets this height.
    void SetDefaultRowHeight(int height);
    int RowHeight() const;

    // Empty outside the grid; writing outside the grid does nothing.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // For large grids: cells covered by the source show its text from each RewriteFromSource()
    // until they are written again, computed only when shown.
    void SetCellSource(std::function<std::optional<QString>(int col, int row)> source);
    void RewriteFromSource();
    // Changes with every change of what the cells hold or of the grid's shape, whoever made it (code or the
    // user's typing): a view that wrote the grid can tell that nothing has written it since.
    uint64_t ContentVersion() const { return version_; }

    int Col() const { return curCol_; }
    int Row() const { return curRow_; }
    // Moves the current cell as code does: onSelectCell, then the move, then onClick, and the
    // cell is scrolled into view. Setting the current cell again, a fixed cell or a cell outside
    // the grid does nothing.
    void SetRow(int row);
    void SetCol(int col);
    void SetCurrentCell(int col, int row);

    // In-place editing changes only the cell's text.
    void SetEditable(bool editable);
    // Closes an open in-place editor; what it holds is in its cell already.
    void CloseEditor();
    bool IsEditable() const;
    void SetFixedColor(const QColor& color);
    QColor FixedColor() const;
    void SetScrollBarsVisible(bool visible);

    // Where a cell, fixed or not, shows in the grid's own coordinates (empty outside the grid).
    // The fixed rows and columns stay in view while the other cells scroll.
    QRect CellRect(int col, int row) const;

    std::function<void(int col, int row, bool& canSelect)> onSelectCell;
    std::function<void()> onClick;
    std::function<void()> onDblClick;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct StoredCell {
        QString text;
        // The rewrite during which the text was written; older texts give way to the source.
        uint32_t written = 0;
    };
    struct CellColors {
        QColor base;
        QColor highlight;
        QColor text;
        QColor highlightedText;
        QColor line;
    };
    struct ShapedText {
        QStaticText text;
        int width = 0;
        QFont font;
    };

    bool Contains(int col, int row) const { return col >= 0 && row >= 0 && col < cols_ && row < rows_; }
    bool IsFixed(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }
    bool IsDataCell(int col, int row) const { return Contains(col, row) && !IsFixed(col, row); }
    size_t Offset(int col, int row) const { return static_cast<size_t>(row) * cols_ + col; }
    // Writes the text and repaints the cell if what it shows changed.
    void StoreText(int col, int row, const QString& text);
    void CellChanged(int col, int row);
    void Reshape(int cols, int rows);
    // Repaints what rows from `first` on show, and the empty background below them.
    void RowsChanged(int first);
    void SetColumns(int cols);
    void SetFixed(int cols, int rows);

    // Runs the select-cell event and, if allowed, the move; returns whether the cell moved.
    bool TryMoveTo(int col, int row, bool raiseClick);
    // Moves the current cell without any event: the editor closes, the cell is scrolled into view.
    void PutCurrent(int col, int row);
    bool RaiseSelectCell(int col, int row);
    void RaiseClick();
    void RaiseDblClick();
    int VisibleDataRows() const;

    // Scroll ranges, margins for the fixed cells, and where the scrolled cells start.
    void LayOut();
    void UpdateOffsets();
    void ScrollToCurrent();
    bool NearEdge(const QPoint& point) const;
    void DragScroll();
    int FixedWidth() const;
    int FixedHeight() const;
    // The left edge of a column that is not fixed, counted from the first such column.
    int DataLeft(int col) const;
    // A cell that is not fixed, in the viewport's coordinates.
    QRect DataRect(int col, int row) const;
    // The cell that is not fixed under a point of the viewport; false beyond the last row or column.
    bool DataCellAt(const QPoint& point, int& col, int& row) const;
    // Whether a point of the grid's own lies on the fixed rows or columns beside the viewport.
    bool OnFixedCells(const QPoint& point) const;

    void PaintDataCell(QPainter& painter, const CellColors& colors, const QRect& cell, int col, int row, bool current);
    void PaintFixedArea(const QRect& dirty);
    void PaintFixedCell(QPainter& painter, const QRect& cell, int col, int row) const;
    const QStaticText& Shaped(const QString& text, int width);

    bool OpenEditor(QEvent* forward);
    void CloseEditorWidget();
    void PlaceEditor();
    void ShowInEditor(int col, int row);

    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    std::vector<StoredCell> cells_;
    std::function<std::optional<QString>(int col, int row)> source_;
    // 0 until the first rewrite: before it the source covers nothing.
    uint32_t rewrite_ = 0;
    uint64_t version_ = 0;
    std::vector<int> colWidths_;
    int rowHeight_;
    bool editable_ = false;
    QColor fixedColor_;

    int curCol_ = 1;
    int curRow_ = 1;
    // Pixels scrolled past in the cells that are not fixed.
    int offsetX_ = 0;
    int offsetY_ = 0;
    bool layingOut_ = false;
    // A move while hidden scrolls the cell into view once the grid shows.
    bool scrollOnShow_ = false;
    // A mouse press moves the current cell without scrolling, so that the cell stays under the
    // pointer; it is scrolled into view a moment later unless a double click follows.
    bool scrollOnMove_ = true;
    QBasicTimer delayedScroll_;
    int pressedCol_ = -1;
    int pressedRow_ = -1;
    // While the left button drags from a cell: held at or past an edge of the viewport, the cells scroll on
    // by steps that grow.
    bool dragging_ = false;
    QBasicTimer dragScroll_;
    int dragScrollStep_ = 0;

    QPointer<QLineEdit> editor_;
    mutable QHash<QString, ShapedText> shaped_;
};
