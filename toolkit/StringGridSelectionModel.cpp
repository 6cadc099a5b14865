/*
 * Passes calls on to Qt's selection model while detached or while syncing_ is above zero;
 * otherwise a move becomes a RequestMove and a selection is dropped.
 */
#include "toolkit/StringGridSelectionModel.h"

#include "toolkit/StringGrid.h"

StringGridSelectionModel::StringGridSelectionModel(QAbstractItemModel* model, StringGrid& grid)
    : QItemSelectionModel(model, &grid), grid_(&grid) {}

void StringGridSelectionModel::Detach() {
    // The grid is also the QObject parent, which deletes its children after StringGrid's own
    // destructor has run.
    grid_ = nullptr;
}

bool StringGridSelectionModel::PassThrough() const {
    return grid_ == nullptr || grid_->syncing_ > 0;
}

void StringGridSelectionModel::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) {
    if (PassThrough()) {
        QItemSelectionModel::setCurrentIndex(index, command);
        return;
    }
    grid_->RequestMove(index);
}

void StringGridSelectionModel::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) {
    if (PassThrough()) {
        QItemSelectionModel::select(index, command);
    }
}

void StringGridSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) {
    // Otherwise nothing happens, not even a signal.
    if (PassThrough()) {
        QItemSelectionModel::select(selection, command);
    }
}
