#pragma once

#include "changes/Change.h"
#include "changes/History.h"
#include "goods/GoodsOps.h"
#include "invoices/InvoiceOps.h"
#include "listfile/ListError.h"
#include "sales/SalesOps.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

// The one way the commands change the list. Each operation runs the table operation of the same name, answers
// with its status, and when it changed the list records that as one change: in the history, to be undone and
// redone, and through onChange to whoever keeps the list safe (the recovery writer). A refusal records nothing;
// neither does an operation that left the list as it was.
class ListChanges {
public:
    enum class Step { Do, Undo, Redo };

    explicit ListChanges(GoodsTable& table, size_t historyLimit = kHistoryLimit);

    GoodsTable& table;
    // Told of every change made, undone and redone, in order, once the table holds it.
    std::function<void(const ChangePtr& change, Step step)> onChange;

    AddResult AddPosition(const std::string& name, bool withReceipt, const std::string& number, int32_t quantity,
                          const std::string& note);
    // Appends whole records behind the last position as one change, all or none: TableFull when they would not
    // all fit. The records must keep the table's rules (counts 0..30, lines beyond them empty).
    AddStatus AppendPositions(std::span<const zemb> records);
    // The same with records the change may keep as they are (an import's thousand and more records of 31 KB).
    AddStatus AppendPositions(std::vector<zemb>&& records);
    PositionStatus DeletePosition(int k);
    PositionStatus UpdatePosition(int k, const std::string& name, int32_t monthStart);
    ListError SortPositions(const QString& path);

    SalesStatus StoreSale(int index, int day, int32_t value);
    SalesStatus ClearDay(int day);
    SalesStatus ZeroOpenings();
    SalesStatus StartNewMonth();
    // Makes the storage a new month is built in ready on a thread of its own, ahead of the new month (the
    // command asks its question meanwhile); done anyway once the list has a history.
    void ReadyForNewMonth() { PrepareSpare(); }

    LineStatus AppendLine(int position, LineKind kind, const nakladnye& typed, nakladnye* stored = nullptr);
    LineStatus RemoveLine(int position, LineKind kind, int k);
    LineStatus EditLine(int position, LineKind kind, int k, const nakladnye& edited, bool wholeList);

    const Change* NextUndo() const { return history_.NextUndo(); }
    const Change* NextRedo() const { return history_.NextRedo(); }
    // Takes back the last change, or makes the last one undone again; the change, or null when there is none.
    ChangePtr Undo();
    ChangePtr Redo();
    // A list was opened: nothing before it can be undone.
    void StartHistory() { history_.Clear(); }
    const History& history() const { return history_; }

private:
    void Record(ChangePtr change);
    // A new month builds its list in fresh storage, writing one page of each record; the system clears each
    // such page as it is first written, two thirds of a new month's time at the worst list. So once the list
    // has a history, fresh storage is kept ready with those pages brought in, on a thread of its own.
    void PrepareSpare();
    std::unique_ptr<GoodsTable> TakeSpare();

    History history_;
    std::unique_ptr<GoodsTable> spare_;
    std::jthread preparing_;
};
