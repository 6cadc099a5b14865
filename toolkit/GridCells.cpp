/*
 * Stores cell texts row by row in one vector and decides whether a cell shows its own text or the
 * source's. RewriteFromSource raises a counter, and cells stamped with another count give way to
 * the source; Store stamps the current count, so the cell's own text shows again.
 */
#include "toolkit/GridCells.h"

#include <algorithm>
#include <utility>

namespace toolkit {

void GridCells::Reshape(int cols, int rows) {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    if (cols == cols_ && rows == rows_) {
        return;
    }
    // Clamped against the new shape: with 2 fixed columns, shrinking from 5 columns to 2 leaves 1
    // fixed.
    SetFixed(std::min(fixedCols_, cols - 1), std::min(fixedRows_, rows - 1));
    // Rows go and come as whole ranges of the one vector; nothing is done per row.
    if (cols != cols_) {
        // Another column count shifts every offset, so cells are moved over while rows_ still
        // describes the old vector.
        SetColumns(cols);
    }
    rows_ = rows;
    cells_.resize(static_cast<size_t>(rows_) * cols_);
    ++version_;
}

void GridCells::SetColumns(int cols) {
    std::vector<StoredCell> cells(static_cast<size_t>(rows_) * cols);
    const int kept = std::min(cols, cols_);
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < kept; ++col) {
            cells[static_cast<size_t>(row) * cols + col] = std::move(cells_[Offset(col, row)]);
        }
    }
    cells_ = std::move(cells);
    cols_ = cols;
}

bool GridCells::SetFixed(int cols, int rows) {
    if (cols == fixedCols_ && rows == fixedRows_) {
        return false;
    }
    fixedCols_ = cols;
    fixedRows_ = rows;
    ++version_;
    return true;
}

QString GridCells::Text(int col, int row) const {
    if (!Contains(col, row)) {
        return QString();
    }
    const StoredCell& cell = cells_[Offset(col, row)];
    // After the first rewrite the counter is 1 and an unwritten cell has 0, so the source is
    // asked; Store makes it 1.
    if (source_ && rewrite_ != 0 && cell.written != rewrite_) {
        if (std::optional<QString> text = source_(col, row)) {
            return *std::move(text);
        }
    }
    return cell.text;
}

bool GridCells::Store(int col, int row, const QString& text) {
    if (!Contains(col, row)) {
        return false;
    }
    // Compared with what the cell shows, which may be the source's text and not the stored one.
    const bool same = Text(col, row) == text;
    StoredCell& cell = cells_[Offset(col, row)];
    // A cell the source showed now holds its own text until the next rewrite, even if it reads the same.
    if (!same || cell.written != rewrite_) {
        ++version_;
    }
    cell.text = text;
    cell.written = rewrite_;
    return !same;
}

void GridCells::SetSource(Source source) {
    source_ = std::move(source);
    ++version_;
}

void GridCells::RewriteFromSource() {
    ++rewrite_;
    ++version_;
}

} // namespace toolkit
