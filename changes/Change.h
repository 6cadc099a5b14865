#pragma once

#include "ledger/GoodsTable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// What a change did, in words the menus can name: the kind and the texts and figures the name needs
// (texts are Windows-1251 bytes; the window layer makes the words).
struct ChangeLabel {
    enum class What {
        NewPosition,
        AddPositions,
        EditPosition,
        DeletePosition,
        Sort,
        Sale,
        ClearDay,
        ZeroOpenings,
        NewMonth,
        AddLine,
        DeleteLine,
        EditLine,
        RenameInvoice,
    };
    What what = What::NewPosition;
    // The position's name, or the invoice's number (its old one for a rename).
    std::string name;
    // A rename's new number.
    std::string newName;
    LineKind kind = LineKind::Receipt;
    int day = 0;
    int count = 0;
};

// Where the user is taken after an undo or a redo: the position the change touched, its day, its line.
struct ChangeFocus {
    int position = 0;
    // 1..31, or 0 to leave the day as it is.
    int day = 0;
    // A line of `kind`, or -1 to leave the lines as they are.
    LineKind kind = LineKind::Receipt;
    int line = -1;
};

// The positions a change writes, either way: [from, to) of the table's slots, the count included.
struct SlotRange {
    int from = 0;
    int to = 0;
};

// One change of the list, made by one user command. Built by the operation that made it (changes/ListChanges.h),
// it holds what it needs to make the change again and to take it back, and is never changed after: the recovery
// writer applies the same object to its own copy of the list on its own thread.
class Change {
public:
    Change(ChangeLabel label, ChangeFocus focus) : label(std::move(label)), focus(focus) {}
    virtual ~Change() = default;
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

    // Makes the change again on a table that stands as it stood before it.
    virtual void Redo(GoodsTable& table) const = 0;
    // Takes it back on a table that stands as it stood after it.
    virtual void Undo(GoodsTable& table) const = 0;
    virtual SlotRange Slots() const = 0;
    // The memory it holds, for the history's limit: the same figure every time for the same change.
    virtual size_t Bytes() const = 0;

    const ChangeLabel label;
    const ChangeFocus focus;
};

using ChangePtr = std::shared_ptr<const Change>;
