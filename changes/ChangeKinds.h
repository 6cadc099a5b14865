#pragma once

#include "changes/Change.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The kinds of change, one for each operation on the list. Each holds only what its operation touched: the
// figures it replaced, the records it removed, the order it applied. ListChanges makes them.

// Positions added behind the last one (a new position, or rows brought in at once).
class AddPositionsChange final : public Change {
public:
    AddPositionsChange(ChangeLabel label, int at, std::vector<zemb> records);
    void Redo(GoodsTable& table) const override;
    void Undo(GoodsTable& table) const override;
    SlotRange Slots() const override;
    size_t Bytes() const override;

private:
    const int at_;
    const std::vector<zemb> records_;
};

class DeletePositionChange final : public Change {
public:
    DeletePositionChange(ChangeLabel label, int k, int count, const zemb& removed);
    void Redo(GoodsTable& table) const override;
    void Undo(GoodsTable& table) const override;
    SlotRange Slots() const override;
    size_t Bytes() const override;

private:
    const int k_;
    // The positions in use before the delete.
    const int count_;
    const std::unique_ptr<const zemb> removed_;
};

// A new name and opening quantity of one position.
class EditPositionChange final : public Change {
public:
    struct Fields {
        ShortText name;
        int32_t monthStart = 0;
    };
    EditPositionChange(ChangeLabel label, int k, const Fields& before, const Fields& after);
    void Redo(GoodsTable& table) const override;
    void Undo(GoodsTable& table) const override;
    SlotRange Slots() const override;
    size_t Bytes() const override;

private:
    const int k_;
    const Fields before_;
    const Fields after_;
};

class SortChange final : public Change {
public:
    SortChange(ChangeLabel label, std::vector<int> order);
    void Redo(GoodsTable& table) const override;
    void Undo(GoodsTable& table) const override;
    SlotRange Slots() const override;
    size_t Bytes() const override;

private:
    const std::vector<int> order_;
    const std::vector<int> inverse_;
};

// One figure of one position replaced: a sale.
class SaleChange final : public Change {
public:
    SaleChange(ChangeLabel label, int index, int day, int32_t before, int32_t after);
    void Redo(GoodsTable& table) const override;
    void Undo(GoodsTable& table) const override;
    SlotRange Slots() const override;
    size_t Bytes() const override;

private:
    const int index_;
    const int day_;
    const int32_t before_;
    const int32_t after_;
};

// One figure of every position in use set to 0: a day's sales cleared (day 1..31), or the openings zeroed (day 0).
class ColumnChange final : public Change {
public:
    ColumnChange(ChangeLabel label, int day, std::vector<int32_t> before);
    void Redo(GoodsTable& table) const override;
    void Undo(GoodsTable& table) const override;
    SlotRange Slots() const override;
    size_t Bytes() const override;

private:
    int32_t& Figure(zemb& item) const;
    const int day_;
    const std::vector<int32_t> before_;
};

// The new month writes nearly every byte of a full list. It is made by moving the old list's storage into the
// change whole and building the new month in fresh storage, which writes only names and openings; the old
// storage is then only read (by an undo, here and on the recovery writer's copy).
class NewMonthChange final : public Change {
public:
    NewMonthChange(ChangeLabel label, std::unique_ptr<GoodsTable> before);
    // Starts the new month in `table` that way, in `fresh` (empty) storage when given, and returns the change
    // that takes it back.
    static std::shared_ptr<NewMonthChange> Make(GoodsTable& table, ChangeLabel label,
                                                std::unique_ptr<GoodsTable> fresh = nullptr);
    void Redo(GoodsTable& table) const override;
    void Undo(GoodsTable& table) const override;
    SlotRange Slots() const override;
    size_t Bytes() const override;

private:
    const std::unique_ptr<const GoodsTable> before_;
};

// One line of a position appended, removed or edited.
class AddLineChange final : public Change {
public:
    AddLineChange(ChangeLabel label, int position, LineKind kind, const nakladnye& stored);
    void Redo(GoodsTable& table) const override;
    void Undo(GoodsTable& table) const override;
    SlotRange Slots() const override;
    size_t Bytes() const override;

private:
    const int position_;
    const LineKind kind_;
    const nakladnye stored_;
};

class DeleteLineChange final : public Change {
public:
    DeleteLineChange(ChangeLabel label, int position, LineKind kind, int k, const nakladnye& removed);
    void Redo(GoodsTable& table) const override;
    void Undo(GoodsTable& table) const override;
    SlotRange Slots() const override;
    size_t Bytes() const override;

private:
    const int position_;
    const LineKind kind_;
    const int k_;
    const nakladnye removed_;
};

// A line edited, and with a rename every line of that kind in the list that carried its old number: each of
// those took the new number and note, so only their old notes are kept (their old number is the line's).
class EditLineChange final : public Change {
public:
    struct Renamed {
        int32_t position = 0;
        int32_t line = 0;
        std::string note;
    };
    EditLineChange(ChangeLabel label, int position, LineKind kind, int k, const nakladnye& before,
                   const nakladnye& after, bool wholeList, std::vector<Renamed> renamed);
    void Redo(GoodsTable& table) const override;
    void Undo(GoodsTable& table) const override;
    SlotRange Slots() const override;
    size_t Bytes() const override;

private:
    const int position_;
    const LineKind kind_;
    const int k_;
    const nakladnye before_;
    const nakladnye after_;
    const bool wholeList_;
    const std::vector<Renamed> renamed_;
};
