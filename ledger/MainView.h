#pragma once

#include "ledger/Zemb.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class GoodsTable;
class QLabel;
class QPlainTextEdit;
class SpinEdit;
class StringGrid;

// The main window's views of the goods table: the goods list, the sales row, the receipt and dispatch grids of
// the current position, its two note memos and the sales entry panel's caption and value. It writes them from
// the table and tells the commands where the user stands (position, day, line); it knows no dialog and no menu.
class MainView {
public:
    // The widgets it writes, owned by the main window.
    struct Widgets {
        StringGrid* list = nullptr;
        StringGrid* sales = nullptr;
        StringGrid* receipts = nullptr;
        StringGrid* dispatches = nullptr;
        QLabel* saleCaption = nullptr;
        SpinEdit* saleValue = nullptr;
        // The note memos stand in windows built when first reached, so they are asked for at each use.
        std::function<QPlainTextEdit*(LineKind)> noteMemo;
    };

    MainView(GoodsTable& table, Widgets widgets);

    // The fixed cells' headers, written once.
    void WriteHeaders();

    // Where the user stands: the current row of the goods list as a position index, the current day of the
    // sales row, the current line of a kind.
    int CurrentIndex() const;
    zemb& Current();
    const zemb& Current() const;
    int CurrentDay() const;
    int CurrentLine(LineKind kind) const;
    // The goods list's name cell of the current row as it shows, typed text included.
    QString ShownName() const;

    StringGrid* ListGrid() const { return widgets_.list; }
    StringGrid* SalesGrid() const { return widgets_.sales; }
    StringGrid* LinesGrid(LineKind kind) const;
    QPlainTextEdit* NoteMemo(LineKind kind) const;

    // Rewrites the goods list from the table.
    void RefreshList();
    // Rewrites everything that shows the current position, then tells `currentShown`.
    void RefreshCurrent();
    // Told after each RefreshCurrent: what follows the current position outside the main window.
    std::function<void()> currentShown;
    // The text of goods list cell (col, row) as the table holds it now, for the rows a refresh writes.
    std::optional<QString> ListCell(int col, int row) const;
    // The sales entry panel's caption and value for the current position and day.
    void ShowSaleEntry();

    // What the views last wrote of the current position's lines, per kind: a refresh that finds the same lines
    // in the table, and a grid or memo nobody has written since, leaves them alone. Each day move refreshes
    // twice, and the lines are most of a refresh's texts.
    struct ShownLines {
        bool valid = false;
        uint64_t gridVersion = 0;
        int32_t count = 0;
        std::array<ShortText, kMaxLines> numbers;
        std::array<int32_t, kMaxLines> quantities{};
    };
    struct ShownNote {
        bool valid = false;
        int revision = 0;
        ShortText note;
    };

private:
    GoodsTable& table_;
    Widgets widgets_;
    // Per kind, receipts first.
    ShownLines shownLines_[2];
    ShownNote shownNotes_[2];
};
