#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QTableView>

#include <functional>
#include <optional>
#include <vector>

class StringGridModel;
class StringGridSelectionModel;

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
class StringGrid : public QTableView {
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
    int ColWidth(int col) const;
    // Every row, present and future, gets this height.
    void SetDefaultRowHeight(int height);
    int RowHeight() const;

    // Empty outside the grid; writing outside the grid does nothing.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // For large grids: cells covered by the source show its text from each RewriteFromSource()
    // until they are written again, computed only when shown (see StringGridModel).
    void SetCellSource(std::function<std::optional<QString>(int col, int row)> source);
    void RewriteFromSource();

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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyboardSearch(const QString& search) override;

private:
    friend class StringGridSelectionModel;
    // Runs the select-cell event and, if allowed, the move; returns whether the cell moved.
    bool TryMoveTo(int col, int row, bool raiseClick);
    // Where the view wants the current index to go, by mouse, keyboard or its editor.
    void RequestMove(const QModelIndex& index);
    // Puts the view's current index on the cell without any event.
    void SyncCurrent(int col, int row);
    void Reshape(int cols, int rows);
    bool IsDataCell(int col, int row) const;
    bool RaiseSelectCell(int col, int row);
    void RaiseClick();
    int VisibleDataRows() const;
    // Hides the fixed rows and columns from the scrolled cells and shows them in the headers.
    void ShowFixedCells(int oldCols, int oldRows);
    void FixedCellChanged(int col, int row);
    // The fixed cells show in the headers and the corner, which the model's signals do not reach.
    void RepaintFixedCells();
    void PaintCorner(QWidget& corner);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void RaiseDblClick();

    StringGridModel* model_;
    StringGridSelectionModel* selection_ = nullptr;
    std::vector<int> colWidths_;
    QWidget* corner_ = nullptr;
    int curCol_ = 1;
    int curRow_ = 1;
    // Above zero while the grid itself moves the view's current index.
    int syncing_ = 0;
    // While the model changes shape, the view must not move the current index on its own.
    int reshaping_ = 0;
    // While a left mouse press is handled: a press on the current cell raises the events too.
    bool pressing_ = false;
};
