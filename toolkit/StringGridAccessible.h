#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QObject>

#include <memory>

class StringGrid;

namespace toolkit {

// A grid as a screen reader reads it: a table of every cell, the fixed ones included as they are painted (row 0
// the column headers, column 0 the row headers), each cell named by the text it shows, the current cell selected
// and, while the grid has the focus, focused. Cells are made when they are first asked for, one at a time, so that
// reading one cell of a long list costs that cell; cells out of view read as well as the shown ones.
//
// While a screen reader runs, the grid tells it when the current cell moves (a focus and a selection event
// for the new cell), when a cell it has read shows another text (a name change), and when rows or columns come
// or go or the cells are rewritten (a table model change).
class StringGridAccessible : public QAccessibleWidget,
                             public QAccessibleTableInterface,
                             public QAccessible::ActivationObserver {
public:
    explicit StringGridAccessible(StringGrid* grid);
    ~StringGridAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;

    // The grid's own name, else the caption of the group it stands in.
    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    int columnCount() const override;
    QString rowDescription(int row) const override;
    int rowCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // Only the current cell is ever selected, and it moves as the user moves it.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Cells that left the grid go.
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    StringGrid* grid() const;

private:
    class Listener;

    void accessibilityActiveChanged(bool active) override;
    // Starts hearing the grid's moves, changes and focus, once.
    void Listen();
    int IndexOf(int col, int row) const;
    // The cell's interface if it was made already, else null.
    QAccessibleInterface* MadeCell(int col, int row) const;
    void CurrentMoved(int col, int row);
    void CellChanged(int col, int row);
    void ShapeChanged();
    void FocusIn();
    void Raise(QAccessible::Event type, int col, int row);

    // The cells made so far, by their place (row in the high half, column in the low).
    mutable QHash<quint64, QAccessible::Id> cells_;
    int shownCol_;
    int shownRow_;
    int cols_;
    int rows_;
    std::unique_ptr<Listener> listener_;
};

} // namespace toolkit
