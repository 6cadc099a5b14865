#pragma once

#include <QItemSelectionModel>

class StringGrid;

// Hands every attempt of the view to move its current index (mouse, keyboard, editor) to the
// grid, which raises its events and decides; only the grid itself moves the index and the
// selection, which is always the current cell alone.
class StringGridSelectionModel : public QItemSelectionModel {
    Q_OBJECT
public:
    StringGridSelectionModel(QAbstractItemModel* model, StringGrid& grid);

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

    // The grid is going away; from now on the model behaves as Qt's own.
    void Detach();

private:
    bool PassThrough() const;

    StringGrid* grid_;
};
