#include "changes/History.h"

#include <utility>

void History::Push(ChangePtr change) {
    for (const ChangePtr& undone : redo_) {
        bytes_ -= undone->Bytes();
    }
    redo_.clear();
    bytes_ += change->Bytes();
    undo_.push_back(std::move(change));
    Trim();
}

ChangePtr History::TakeUndo() {
    if (undo_.empty()) {
        return nullptr;
    }
    ChangePtr change = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(change);
    return change;
}

ChangePtr History::TakeRedo() {
    if (redo_.empty()) {
        return nullptr;
    }
    ChangePtr change = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(change);
    return change;
}

void History::Clear() {
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
}

void History::Trim() {
    // The newest change stays even when it alone is past the limit: a new month of the largest list must
    // still be undoable.
    while (bytes_ > limit_ && undo_.size() > 1) {
        bytes_ -= undo_.front()->Bytes();
        undo_.pop_front();
    }
}
