#pragma once

#include "toolkit/GridCells.h"
#include "toolkit/GridEditor.h"
#include "toolkit/GridInput.h"
#include "toolkit/GridLayout.h"
#include "toolkit/GridPainter.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A grid of cell texts addressed by (column, row), with fixed header rows and columns,
// a current cell and three events:
//  - onSelectCell(col, row, canSelect) runs before the current cell moves; clearing
//    canSelect keeps the current cell where it is;
//  - onClick() runs after the current cell has moved, whether by mouse, keyboard or SetRow,
//    and when the user clicks a cell;
//  - onDblClick() runs when the user double-clicks anywhere in the grid, fixed cells included,
//    after the clicks have done what they do (an editable grid opens its editor).
// The events may call back into code that rewrites the grid (row counts, cells); that is safe.
// Besides the events, which are the window's, the grid tells any observer through its signals that the current
// cell moved or that what the cells hold changed.
//
// The current cell is never a fixed cell, and the grid always keeps at least one cell that is
// not fixed: a row or column count at or below the fixed count lowers the fixed count.
// A new grid has 5 columns and 5 rows, one of each fixed, and (1, 1) current.
//
// The grid is built from parts: what it holds (toolkit::GridCells), where the cells lie (GridLayout), how they
// are painted (GridPainter), the keyboard and the mouse (GridInput) and the in-place editor (GridEditor).
class StringGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    int ColCount() const { return cells_.Cols(); }
    // Same rules as SetRowCount, for columns.
    void SetColCount(int count);
    int RowCount() const { return cells_.Rows(); }
    // Setting the present count does nothing. Lowering it below the current row moves the
    // current row to the new last row, raising onSelectCell but not onClick. That move cannot be
    // refused (the row is gone), and the event already sees the new row and row count.
    // Rows that come back after a lowering start empty.
    void SetRowCount(int count);
    int FixedRows() const { return cells_.FixedRows(); }
    int FixedCols() const { return cells_.FixedCols(); }
    // Changing a fixed count makes (FixedCols, FixedRows) current without raising events.
    void SetFixedRows(int count);
    void SetFixedCols(int count);

    void SetColWidth(int col, int width);
    // Columns `first` onwards, one width each, laid out once; widths past the last column are ignored.
    void SetColWidths(int first, const std::vector<int>& widths);
    int ColWidth(int col) const { return layout_.ColWidth(col); }
    // Every row, present and future, gets this height.
    void SetDefaultRowHeight(int height);
    int RowHeight() const { return layout_.RowHeight(); }

    // Empty outside the grid; writing outside the grid does nothing. A cell repaints only when what it shows
    // changes.
    QString Cell(int col, int row) const { return cells_.Text(col, row); }
    void SetCell(int col, int row, const QString& text);
    // For large grids: cells covered by the source show its text from each RewriteFromSource()
    // until they are written again, computed only when shown.
    void SetCellSource(std::function<std::optional<QString>(int col, int row)> source);
    void RewriteFromSource();
    // Changes with every change of what the cells hold or of the grid's shape, whoever made it (code or the
    // user's typing): a view that wrote the grid can tell that nothing has written it since.
    uint64_t ContentVersion() const { return cells_.Version(); }

    int Col() const { return curCol_; }
    int Row() const { return curRow_; }
    // Moves the current cell as code does: onSelectCell, then the move, then onClick, and the
    // cell is scrolled into view. Setting the current cell again, a fixed cell or a cell outside
    // the grid does nothing.
    void SetRow(int row);
    void SetCol(int col);
    void SetCurrentCell(int col, int row);

    // In-place editing changes only the cell's text: in every column, or in one column only.
    void SetEditable(bool editable);
    void SetEditableCol(int col);
    // Closes an open in-place editor; what it holds is in its cell already.
    void CloseEditor();
    void SetFixedColor(const QColor& color);
    // The colour a cell's text is painted in, when not the palette's (an invalid colour); the current cell's text
    // stays the palette's highlighted text.
    void SetTextColor(std::function<QColor(int col, int row, const QString& text)> color);
    // Each scroll bar shows when the cells no longer fit that way, or never.
    void SetScrollBarsVisible(bool visible) { SetScrollBarsVisible(visible, visible); }
    void SetScrollBarsVisible(bool horizontal, bool vertical);
    // A grid fitted to its texts never cuts one that shows: the widths set are the least, and a column is as wide
    // as the widest text of its fixed cells and of the rows that show, after every change of what the cells hold;
    // scrolling widens it further and never narrows it.
    void SetFitToTexts(bool fit);

    // Where a cell, fixed or not, shows in the grid's own coordinates (empty outside the grid).
    // The fixed rows and columns stay in view while the other cells scroll.
    QRect CellRect(int col, int row) const { return layout_.CellRect(col, row, viewport()->geometry()); }

    std::function<void(int col, int row, bool& canSelect)> onSelectCell;
    std::function<void()> onClick;
    std::function<void()> onDblClick;

signals:
    // After every move of the current cell, by the user, by code or by a lowered count, events or not.
    void currentCellMoved(int col, int row);
    // What one cell shows changed (written by code or typed).
    void cellChanged(int col, int row);
    // What any cell shows may have changed: the shape, the fixed counts or the cell source.
    void cellsChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override { input_.KeyPress(event); }
    void mousePressEvent(QMouseEvent* event) override { input_.MousePress(event); }
    void mouseMoveEvent(QMouseEvent* event) override { input_.MouseMove(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { input_.MouseRelease(event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { input_.MouseDoubleClick(event); }
    void inputMethodEvent(QInputMethodEvent* event) override { input_.InputMethod(event); }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    // The keyboard and the mouse move the current cell and open the editor as the grid's own code does.
    friend class toolkit::GridInput;

    void CellChanged(int col, int row);
    void Reshape(int cols, int rows);
    // Repaints what rows from `first` on show, and the empty background below them.
    void RowsChanged(int first);
    void SetFixed(int cols, int rows);
    // New fixed counts, with their layout, and (FixedCols, FixedRows) current.
    void ChangeFixed(int cols, int rows);
    // Every cell may show another text.
    void AllCellsChanged();

    // Runs the select-cell event and, if allowed, the move; returns whether the cell moved.
    bool TryMoveTo(int col, int row, bool raiseClick);
    // Moves the current cell without any event: the editor closes, the cell is scrolled into view.
    void PutCurrent(int col, int row);
    bool RaiseSelectCell(int col, int row);
    void RaiseClick();
    void RaiseDblClick();

    // Scroll ranges, margins for the fixed cells, and where the scrolled cells start.
    void LayOut();
    void UpdateOffsets();
    void ScrollToCurrent();
    // Repaints the cells and the fixed ones around them.
    void RepaintAll();

    bool OpenEditor(QEvent* forward);
    // Fits one column, or every column for col < 0, to its texts; lays out and repaints if a width changed.
    void Fit(int col, bool widenOnly = false);
    int NeededWidth(const QString& text);

    toolkit::GridCells cells_;
    toolkit::GridLayout layout_{cells_};
    toolkit::GridPainter painter_{cells_, layout_};
    toolkit::GridEditor editor_;
    toolkit::GridInput input_{*this};
    bool editable_ = false;
    // The one column edited in place, or -1 for every column.
    int editableCol_ = -1;
    bool fitToTexts_ = false;
    QColor fixedColor_;

    int curCol_ = 1;
    int curRow_ = 1;
    bool layingOut_ = false;
    // A move while hidden scrolls the cell into view once the grid shows.
    bool scrollOnShow_ = false;
    // A mouse press moves the current cell without scrolling, so that the cell stays under the
    // pointer; it is scrolled into view a moment later unless a double click follows.
    bool scrollOnMove_ = true;
};
