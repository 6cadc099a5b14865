#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace toolkit {

// What a grid holds, without the widget: its shape (columns, rows and how many of each are fixed), the texts of
// its cells, a source that covers cells until they are written again, and a version of all of it.
//
// Cells are addressed by (column, row). At least one column and one row are never fixed.
class GridCells {
public:
    // The text of a cell, or nothing where the cell keeps what was written into it.
    using Source = std::function<std::optional<QString>(int col, int row)>;

    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    bool Contains(int col, int row) const { return col >= 0 && row >= 0 && col < cols_ && row < rows_; }
    bool IsFixed(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }
    bool IsDataCell(int col, int row) const { return Contains(col, row) && !IsFixed(col, row); }

    // A new shape, at least one column and row: the cells that stay keep their texts, those that come start
    // empty, and the fixed counts go down so that one column and one row stay not fixed.
    void Reshape(int cols, int rows);
    // Returns whether the counts changed. The caller keeps them below the column and row counts.
    bool SetFixed(int cols, int rows);

    // Empty outside the grid. A cell covered by the source shows the source's text from the rewrite after it was
    // last written.
    QString Text(int col, int row) const;
    // Returns whether what the cell shows changed; writing outside the grid does nothing.
    bool Store(int col, int row, const QString& text);
    void SetSource(Source source);
    // The source's texts show again in every cell, those written since the last rewrite included.
    void RewriteFromSource();

    // Changes with every change of what the cells hold or of the shape: whoever wrote the cells can tell that
    // nobody has written them since.
    uint64_t Version() const { return version_; }

private:
    struct StoredCell {
        QString text;
        // The rewrite during which the text was written; older texts give way to the source.
        uint32_t written = 0;
    };

    size_t Offset(int col, int row) const { return static_cast<size_t>(row) * cols_ + col; }
    void SetColumns(int cols);

    int cols_ = 0;
    int rows_ = 0;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    std::vector<StoredCell> cells_;
    Source source_;
    // 0 until the first rewrite: before it the source covers nothing.
    uint32_t rewrite_ = 0;
    uint64_t version_ = 0;
};

} // namespace toolkit
