/*
 * Keeps the grid's texts in one row-major vector and serves them to Qt views, with an optional
 * source that can stand in for stored texts. Reads through data and writes through setData both
 * end in Text and SetText, which decide by a per-cell stamp whether the stored text or the
 * source's counts. RewriteFromSource outdates the stamps by raising one counter, while Resize
 * brackets each change of shape with the signals that keep views in step.
 */
#include "toolkit/StringGridModel.h"

#include <algorithm>
#include <utility>

StringGridModel::StringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !Contains(index.column(), index.row())) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Text(index.column(), index.row());
    default:
        return {};
    }
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !Contains(index.column(), index.row())) {
        return false;
    }
    SetText(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // Fixed cells stay enabled so that they paint like any cell, but they can never be current.
    if (IsFixed(index.column(), index.row())) {
        return Qt::ItemIsEnabled;
    }
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

QString StringGridModel::Text(int col, int row) const {
    if (!Contains(col, row)) {
        return QString();
    }
    const Cell& cell = cells_[Offset(col, row)];
    // A stamp that differs from the counter lets the source answer first: after rewrite 3, a cell
    // stamped 2 asks it, and one written since is stamped 3 and shows its own text. When the
    // source returns nullopt, the stored text still shows.
    if (source_ && rewrite_ != 0 && cell.written != rewrite_) {
        if (std::optional<QString> text = source_(col, row)) {
            return *std::move(text);
        }
    }
    return cell.text;
}

void StringGridModel::SetText(int col, int row, const QString& text) {
    if (!Contains(col, row)) {
        return;
    }
    // Compared before the write, and against what the cell shows, which may be the source's text.
    // The stamp is renewed even for an equal text, or the source would go on answering for this
    // cell.
    const bool same = Text(col, row) == text;
    Cell& cell = cells_[Offset(col, row)];
    cell.text = text;
    cell.written = rewrite_;
    // A refresh rewrites every cell; most keep their text, and those cost no repaint.
    if (same) {
        return;
    }
    const QModelIndex changed = index(row, col);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

// Rows go before the columns change and come after it, so SetColumns moves as few cells as
// possible. Added cells carry stamp 0, so once a rewrite has happened the source covers them too.
void StringGridModel::Resize(int cols, int rows) {
    if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        cells_.resize(static_cast<size_t>(rows_) * cols_);
        endRemoveRows();
    }
    if (cols < cols_) {
        beginRemoveColumns({}, cols, cols_ - 1);
        SetColumns(cols);
        endRemoveColumns();
    } else if (cols > cols_) {
        beginInsertColumns({}, cols_, cols - 1);
        SetColumns(cols);
        endInsertColumns();
    }
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        cells_.resize(static_cast<size_t>(rows_) * cols_);
        endInsertRows();
    }
}

// The column count is the stride, so every kept cell moves: going from 5 to 3 columns, (1, 2) goes
// from index 11 to 7. Offset needs the old cols_ until the loop is done.
void StringGridModel::SetColumns(int cols) {
    std::vector<Cell> cells(static_cast<size_t>(rows_) * cols);
    const int kept = std::min(cols, cols_);
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < kept; ++col) {
            cells[static_cast<size_t>(row) * cols + col] = std::move(cells_[Offset(col, row)]);
        }
    }
    cells_ = std::move(cells);
    cols_ = cols;
}

void StringGridModel::SetFixed(int cols, int rows) {
    if (cols == fixedCols_ && rows == fixedRows_) {
        return;
    }
    fixedCols_ = cols;
    fixedRows_ = rows;
    AllChanged();
}

void StringGridModel::SetEditable(bool editable) {
    editable_ = editable;
}

void StringGridModel::SetFixedColor(const QColor& color) {
    fixedColor_ = color;
}

// The counter stays as it is, so after an earlier rewrite a new source takes effect at once.
void StringGridModel::SetCellSource(CellSource source) {
    source_ = std::move(source);
    AllChanged();
}

void StringGridModel::RewriteFromSource() {
    ++rewrite_;
}

void StringGridModel::AllChanged() {
    if (rows_ > 0 && cols_ > 0) {
        emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
    }
}
