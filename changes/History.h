#pragma once

#include "changes/Change.h"

#include <cstddef>
#include <deque>
#include <vector>

// How much the history may hold beyond the list itself.
inline constexpr size_t kHistoryLimit = size_t{64} << 20;

// The changes since the list was opened, to undo, and those undone since the last change, to redo.
// Past its limit the oldest changes go; the last one made always stays, however large.
class History {
public:
    explicit History(size_t limit = kHistoryLimit) : limit_(limit) {}

    // A new change: nothing undone before it can be redone any more.
    void Push(ChangePtr change);
    const Change* NextUndo() const { return undo_.empty() ? nullptr : undo_.back().get(); }
    const Change* NextRedo() const { return redo_.empty() ? nullptr : redo_.back().get(); }
    // The change to undo, moved onto the redo side; null when there is none.
    ChangePtr TakeUndo();
    ChangePtr TakeRedo();
    void Clear();

    size_t Bytes() const { return bytes_; }
    size_t UndoCount() const { return undo_.size(); }
    size_t RedoCount() const { return redo_.size(); }

private:
    void Trim();

    size_t limit_;
    size_t bytes_ = 0;
    std::deque<ChangePtr> undo_;
    std::vector<ChangePtr> redo_;
};
