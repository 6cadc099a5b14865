// Placeholder; the grid is being written.
#include "toolkit/StringGrid.h"

#include <QAbstractTableModel>

class StringGridModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& = {}) const override { return rows; }
    int columnCount(const QModelIndex& = {}) const override { return cols; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    int rows = 0;
    int cols = 0;
};

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), model_(new StringGridModel) { setModel(model_); }
StringGrid::~StringGrid() = default;
int StringGrid::ColCount() const { return 0; }
void StringGrid::SetColCount(int) {}
int StringGrid::RowCount() const { return 0; }
void StringGrid::SetRowCount(int) {}
void StringGrid::SetFixedRows(int) {}
void StringGrid::SetFixedCols(int) {}
void StringGrid::SetColWidth(int, int) {}
int StringGrid::ColWidth(int) const { return 0; }
void StringGrid::SetDefaultRowHeight(int) {}
QString StringGrid::Cell(int, int) const { return {}; }
void StringGrid::SetCell(int, int, const QString&) {}
int StringGrid::Col() const { return 1; }
int StringGrid::Row() const { return 1; }
void StringGrid::SetRow(int) {}
void StringGrid::SetCol(int) {}
void StringGrid::SetCurrentCell(int, int) {}
void StringGrid::SetEditable(bool) {}
void StringGrid::SetFixedColor(const QColor&) {}
void StringGrid::SetScrollBarsVisible(bool) {}
bool StringGrid::TryMoveTo(int, int, bool) { return false; }
void StringGrid::mousePressEvent(QMouseEvent* e) { QTableView::mousePressEvent(e); }
