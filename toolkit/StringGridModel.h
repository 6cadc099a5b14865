#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The texts and the shape of a StringGrid: one string per cell, row by row, and which rows and
// columns are fixed. Changing the shape keeps the texts of the cells that stay; cells that come
// back after the grid shrank start empty.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    bool IsFixed(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }
    bool Contains(int col, int row) const { return col >= 0 && row >= 0 && col < cols_ && row < rows_; }

    // Empty outside the grid.
    QString Text(int col, int row) const;
    // Reports the one cell, and only when its text changes.
    void SetText(int col, int row, const QString& text);

    // A source gives the text of the cells it covers (nullopt elsewhere) when they are shown.
    // RewriteFromSource() then stands for writing every covered cell with the source's text at
    // once: a cell keeps a text written later (by SetText or an edit) until the next rewrite.
    // Only the shown cells are ever asked for, so the cost of a rewrite does not grow with the rows.
    using CellSource = std::function<std::optional<QString>(int col, int row)>;
    void SetCellSource(CellSource source);
    // Reports nothing: a change over the whole grid makes the view recompute its geometry,
    // so the grid repaints what shows instead.
    void RewriteFromSource();

    // Removes and inserts whole ranges, so a jump from 2 to 1501 rows is one insertion.
    void Resize(int cols, int rows);
    void SetFixed(int cols, int rows);
    void SetEditable(bool editable);
    bool IsEditable() const { return editable_; }
    void SetFixedColor(const QColor& color);
    QColor FixedColor() const { return fixedColor_; }

private:
    size_t Offset(int col, int row) const { return static_cast<size_t>(row) * cols_ + col; }
    void SetColumns(int cols);
    void AllChanged();

    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    bool editable_ = false;
    QColor fixedColor_;
    struct Cell {
        QString text;
        // The rewrite during which the text was written; older texts give way to the source.
        uint32_t written = 0;
    };
    std::vector<Cell> cells_;
    CellSource source_;
    // 0 until the first rewrite: before it the source covers nothing.
    uint32_t rewrite_ = 0;
};
