#pragma once

#include <QColor>
#include <QString>
#include <QTableView>

#include <functional>
#include <vector>

class StringGridModel;

// A grid of cell texts addressed by (column, row), with fixed header rows and columns,
// a current cell and two events:
//  - onSelectCell(col, row, canSelect) runs before the current cell moves; clearing
//    canSelect keeps the current cell where it is;
//  - onClick() runs after the current cell has moved, whether by mouse, keyboard or SetRow,
//    and when the user clicks a cell.
// The events may call back into code that rewrites the grid (row counts, cells); that is safe.
class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    // Setting the present count does nothing. Lowering it below the current row moves the
    // current row to the new last row, raising onSelectCell but not onClick.
    void SetRowCount(int count);
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixedRows(int count);
    void SetFixedCols(int count);

    void SetColWidth(int col, int width);
    int ColWidth(int col) const;
    void SetDefaultRowHeight(int height);

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

    int Col() const;
    int Row() const;
    // Moves the current cell as code does: onSelectCell, then the move, then onClick.
    void SetRow(int row);
    void SetCol(int col);
    void SetCurrentCell(int col, int row);

    // In-place editing changes only the cell's text.
    void SetEditable(bool editable);
    bool IsEditable() const { return editable_; }
    void SetFixedColor(const QColor& color);
    void SetScrollBarsVisible(bool visible);

    std::function<void(int col, int row, bool& canSelect)> onSelectCell;
    std::function<void()> onClick;

private:
    friend class StringGridSelectionModel;
    // Runs the select-cell event and, if allowed, the move; returns whether the cell moved.
    bool TryMoveTo(int col, int row, bool raiseClick);
    void mousePressEvent(QMouseEvent* event) override;

    StringGridModel* model_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    bool editable_ = false;
    bool inCodeMove_ = false;
};
