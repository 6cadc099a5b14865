#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

#include <functional>

class QFontMetrics;
class QPainter;
class QPalette;
class QRect;

namespace toolkit {

class GridCells;
class GridLayout;

// Paints a grid's cells: those that are not fixed onto the viewport, one line of text each clipped at the
// cell's edge, the current one highlighted; the fixed ones as raised header buttons in the margins around it.
// Beyond the last row or column it paints the grid's empty background.
class GridPainter {
public:
    struct Colors {
        QColor base;
        QColor highlight;
        QColor text;
        QColor highlightedText;
        QColor line;
    };

    // The current cell shows highlighted whether or not the grid has the focus.
    static Colors ColorsOf(const QPalette& palette, bool enabled);

    GridPainter(const GridCells& cells, const GridLayout& layout);

    // The colour of a cell's text that is not current, when not the palette's (an invalid colour).
    std::function<QColor(int col, int row, const QString& text)> textColor;

    // The width a cell needs to show the whole text; 0 for an empty text.
    int NeededWidth(const QString& text, const QFont& font, const QFontMetrics& metrics);

    // The cells that are not fixed within `dirty`, a rectangle of the viewport.
    void PaintCells(QPainter& painter, const QRect& dirty, int currentCol, int currentRow, const Colors& colors,
                    const QFont& font, const QFontMetrics& metrics);
    // The fixed cells within `dirty` around a viewport at `area`, with `face` for their face (the palette's
    // button colour when not valid).
    void PaintFixedArea(QPainter& painter, const QRect& dirty, const QRect& area, const QPalette& palette,
                        const QColor& face, const QFont& font) const;

private:
    struct ShapedText {
        QStaticText text;
        // The width the text was cut for, unless it is whole.
        int width = 0;
        QFont font;
        bool whole = false;
    };

    void PaintDataCell(QPainter& painter, const Colors& colors, const QRect& cell, int col, int row, bool current,
                       const QFont& font, const QFontMetrics& metrics);
    void PaintFixedCell(QPainter& painter, const QRect& cell, int col, int row, const QPalette& palette,
                        const QColor& face, const QFont& font) const;
    const QStaticText& Shaped(const QString& text, int width, const QFont& font, const QFontMetrics& metrics);

    const GridCells& cells_;
    const GridLayout& layout_;
    QHash<QString, ShapedText> shaped_;
    // Texts' advances in `measuredFont_`.
    QHash<QString, int> advances_;
    QFont measuredFont_;
};

} // namespace toolkit
