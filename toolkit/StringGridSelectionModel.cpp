#include "toolkit/StringGridSelectionModel.h"

#include "toolkit/StringGrid.h"

StringGridSelectionModel::StringGridSelectionModel(QAbstractItemModel* model, StringGrid& grid)
    : QItemSelectionModel(model, &grid), grid_(grid) {}

void StringGridSelectionModel::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) {
    if (grid_.syncing_ > 0) {
        QItemSelectionModel::setCurrentIndex(index, command);
        return;
    }
    grid_.RequestMove(index);
}

void StringGridSelectionModel::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) {
    if (grid_.syncing_ > 0) {
        QItemSelectionModel::select(index, command);
    }
}

void StringGridSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) {
    if (grid_.syncing_ > 0) {
        QItemSelectionModel::select(selection, command);
    }
}
