#pragma once

#include "toolkit/PrintDocument.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace toolkit {

// A table as it goes on paper: a running header on every page (the title at the left, the date and
// "стр. N из M" at the right), note lines under the first page's header, the column heads at the top of every
// page, the rows, and a last line of totals.
struct PrintedTable {
    struct Column {
        QString head;
        // A column of figures is right-aligned and as wide as its widest text. The one column that is not,
        // the names, takes the width left over and wraps its texts inside it, so that no name is cut.
        bool figures = true;
    };
    QString title;
    QString date;
    QStringList notes;
    std::vector<Column> columns;
    int rowCount = 0;
    // The texts of a row's cells, one per column, row from 0.
    std::function<QStringList(int row)> row;
    // One text per column; no totals line when empty.
    QStringList totals;
};

// The pages of a printed table. The layout keeps, for each row, only where its name breaks into lines, so a
// full list of long names costs a few hundred kilobytes to lay out, whatever the number of pages.
class TablePages : public PrintDocument {
public:
    explicit TablePages(PrintedTable table);

    QString Title() const override;
    int Layout(QPaintDevice& device) override;
    void PaintPage(QPainter& painter, int page) const override;

    // The rows on page `page` of the last layout: [first, last); the totals are on the last page.
    std::pair<int, int> RowsOn(int page) const;

    // A piece of a wrapped text: where it starts and how many characters it takes.
    struct Piece {
        int start = 0;
        int length = 0;
    };

private:
    // Measures everything at `scale` times the normal font size; false when the figures leave the names too
    // little room, or a row would not fit on a page.
    bool Measure(qreal scale);
    void Paginate();
    qreal RowHeight(int lines) const;
    void PaintHeader(QPainter& painter, int page) const;
    // Paints one line of the table from `top`: a cell per column, its pieces given by `piecesOf`.
    void PaintLine(QPainter& painter, qreal top, const QFont& font, const QStringList& texts,
                   const std::function<std::span<const Piece>(int col)>& piecesOf) const;

    PrintedTable table_;
    QStringList heads_;
    QPaintDevice* device_ = nullptr;
    QFont body_;
    QFont bold_;
    qreal mm_ = 1;
    qreal pad_ = 0;
    qreal lineHeight_ = 0;
    qreal ascent_ = 0;
    qreal width_ = 0;
    qreal height_ = 0;
    int nameColumn_ = -1;
    std::vector<qreal> left_;
    std::vector<qreal> widths_;
    // The running header: the title's lines and the right-hand part's width.
    std::vector<Piece> titleLines_;
    qreal headerHeight_ = 0;
    std::vector<std::pair<int, Piece>> noteLines_;
    qreal notesHeight_ = 0;
    std::vector<std::vector<Piece>> headPieces_;
    qreal headHeight_ = 0;
    // Per row: its first piece in namePieces_; one past the last row holds the end.
    std::vector<int> rowPieces_;
    std::vector<Piece> namePieces_;
    std::vector<std::vector<Piece>> totalsPieces_;
    qreal totalsHeight_ = 0;
    // The first row of every page, and rowCount at the end.
    std::vector<int> pageRows_;
};

// The table of the report windows on paper: "№" (the row's number from 1), "Наименование", "Кол", and a totals
// line "Итого" with the quantity column's total; dated today.
PrintedTable ReportTable(const QString& title, int rowCount, std::function<QString(int row)> name,
                         std::function<int32_t(int row)> quantity, int64_t total);

} // namespace toolkit
