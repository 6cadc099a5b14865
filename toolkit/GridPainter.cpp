#include "toolkit/GridPainter.h"

#include "toolkit/GridCells.h"
#include "toolkit/GridLayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QTransform>

#include <algorithm>

namespace toolkit {

namespace {

constexpr int kTextIndent = 2;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr qsizetype kShapedCacheSize = 4096;

QRect TextRect(const QRect& cell) {
    return cell.adjusted(kTextIndent, 0, -2, -1);
}

// Texts run to 255 characters; shaping more than can show costs most of a repaint. Adding up
// the characters' own advances is cheap and cuts the text a little beyond the cell's edge.
QString VisiblePart(const QString& text, const QFontMetrics& metrics, int width) {
    int used = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        used += metrics.horizontalAdvance(text[i]);
        if (used > width) {
            return text.left(i + 2);
        }
    }
    return text;
}

} // namespace

GridPainter::Colors GridPainter::ColorsOf(const QPalette& palette, bool enabled) {
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    return {palette.color(group, QPalette::Base), palette.color(group, QPalette::Highlight),
            palette.color(group, QPalette::Text), palette.color(group, QPalette::HighlightedText),
            palette.color(group, QPalette::Mid)};
}

GridPainter::GridPainter(const GridCells& cells, const GridLayout& layout) : cells_(cells), layout_(layout) {}

int GridPainter::NeededWidth(const QString& text, const QFont& font, const QFontMetrics& metrics) {
    if (text.isEmpty()) {
        return 0;
    }
    if (advances_.size() > kShapedCacheSize || font != measuredFont_) {
        advances_.clear();
        measuredFont_ = font;
    }
    auto it = advances_.find(text);
    if (it == advances_.end()) {
        it = advances_.insert(text, metrics.horizontalAdvance(text));
    }
    // The text's room: its indent on the left, a margin and the grid line on the right, and a pixel for a glyph
    // that reaches past its advance.
    return *it + kTextIndent + 3;
}

void GridPainter::PaintCells(QPainter& painter, const QRect& dirty, int currentCol, int currentRow,
                             const Colors& colors, const QFont& font, const QFontMetrics& metrics) {
    const int fixedCols = cells_.FixedCols();
    const int fixedRows = cells_.FixedRows();
    const int rowHeight = layout_.RowHeight();
    const int offsetY = layout_.OffsetY();
    const int firstRow = fixedRows + std::max(0, (dirty.top() + offsetY) / rowHeight);
    const int lastRow = std::min(cells_.Rows() - 1, fixedRows + (dirty.bottom() + offsetY) / rowHeight);
    int left = -layout_.OffsetX();
    for (int col = fixedCols; col < cells_.Cols() && left <= dirty.right(); ++col) {
        const int width = layout_.ColWidth(col);
        if (width > 0 && left + width > dirty.left()) {
            for (int row = firstRow; row <= lastRow; ++row) {
                const QRect cell(left, (row - fixedRows) * rowHeight - offsetY, width, rowHeight);
                PaintDataCell(painter, colors, cell, col, row, col == currentCol && row == currentRow, font, metrics);
            }
        }
        left += width;
    }
}

void GridPainter::PaintDataCell(QPainter& painter, const Colors& colors, const QRect& cell, int col, int row,
                                bool current, const QFont& font, const QFontMetrics& metrics) {
    // Cells are drawn directly, one line of text clipped at the cell's edge, as a plain grid does.
    painter.fillRect(cell, current ? colors.highlight : colors.base);
    painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), colors.line);
    painter.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), colors.line);

    const QString text = cells_.Text(col, row);
    if (text.isEmpty()) {
        return;
    }
    const QRect textRect = TextRect(cell);
    painter.save();
    painter.setClipRect(textRect);
    painter.setFont(font);
    QColor pen = current ? colors.highlightedText : colors.text;
    if (!current && textColor) {
        if (const QColor own = textColor(col, row, text); own.isValid()) {
            pen = own;
        }
    }
    painter.setPen(pen);
    // A cell may be far wider than the viewport; only what can show is shaped.
    const int shown = std::min(textRect.width(), painter.device()->width() - textRect.left());
    const QStaticText& shaped = Shaped(text, shown, font, metrics);
    const int top = textRect.top() + (textRect.height() - metrics.height()) / 2;
    painter.drawStaticText(textRect.left(), top, shaped);
    painter.restore();
}

const QStaticText& GridPainter::Shaped(const QString& text, int width, const QFont& font, const QFontMetrics& metrics) {
    // Grids repaint the same texts over and over; shaping each once makes a repaint cheap.
    if (shaped_.size() > kShapedCacheSize) {
        shaped_.clear();
    }
    // A text shaped whole serves a cell of any width, since the cell's edge clips it; one cut short serves the
    // cells no wider than the one it was cut for. The same figure shows in columns of many widths.
    auto it = shaped_.find(text);
    if (it == shaped_.end() || it->font != font || (!it->whole && width > it->width)) {
        const QString visible = VisiblePart(text, metrics, width);
        QStaticText staticText(visible);
        staticText.setTextFormat(Qt::PlainText);
        staticText.prepare(QTransform(), font);
        it = shaped_.insert(text, {staticText, width, font, visible.size() == text.size()});
    }
    return it->text;
}

void GridPainter::PaintFixedArea(QPainter& painter, const QRect& dirty, const QRect& area, const QPalette& palette,
                                 const QColor& face, const QFont& font) const {
    const int fixedCols = cells_.FixedCols();
    const int fixedRows = cells_.FixedRows();
    if (fixedRows == 0 && fixedCols == 0) {
        return;
    }
    const int fixedWidth = layout_.FixedWidth();
    const int fixedHeight = layout_.FixedHeight();
    const int rowHeight = layout_.RowHeight();
    const auto paint = [&](const QRect& cell, int col, int row) {
        PaintFixedCell(painter, cell, col, row, palette, face, font);
    };
    // The corner: the cells that are fixed both ways.
    if (fixedRows > 0 && fixedCols > 0) {
        const QRect corner(area.left() - fixedWidth, area.top() - fixedHeight, fixedWidth, fixedHeight);
        if (corner.intersects(dirty)) {
            int left = corner.left();
            for (int col = 0; col < fixedCols; ++col) {
                const int width = layout_.ColWidth(col);
                for (int row = 0; row < fixedRows; ++row) {
                    paint(QRect(left, corner.top() + row * rowHeight, width, rowHeight), col, row);
                }
                left += width;
            }
        }
    }
    // Above the viewport the fixed rows scroll sideways with it; beside it the fixed columns scroll up and
    // down. Beyond the last row or column the grid shows its empty background.
    if (fixedRows > 0) {
        const QRect strip(area.left(), area.top() - fixedHeight, area.width(), fixedHeight);
        if (strip.intersects(dirty)) {
            painter.save();
            painter.setClipRect(strip);
            int left = area.left() - layout_.OffsetX();
            for (int col = fixedCols; col < cells_.Cols() && left <= strip.right(); ++col) {
                const int width = layout_.ColWidth(col);
                if (left + width > strip.left()) {
                    for (int row = 0; row < fixedRows; ++row) {
                        paint(QRect(left, strip.top() + row * rowHeight, width, rowHeight), col, row);
                    }
                }
                left += width;
            }
            if (left <= strip.right()) {
                painter.fillRect(QRect(left, strip.top(), strip.right() - left + 1, strip.height()),
                                 palette.color(QPalette::Base));
            }
            painter.restore();
        }
    }
    if (fixedCols > 0) {
        const QRect strip(area.left() - fixedWidth, area.top(), fixedWidth, area.height());
        if (strip.intersects(dirty)) {
            painter.save();
            painter.setClipRect(strip);
            const int offsetY = layout_.OffsetY();
            const int firstRow = fixedRows + offsetY / rowHeight;
            int top = area.top() + (firstRow - fixedRows) * rowHeight - offsetY;
            int row = firstRow;
            for (; row < cells_.Rows() && top <= strip.bottom(); ++row, top += rowHeight) {
                int left = strip.left();
                for (int col = 0; col < fixedCols; ++col) {
                    const int width = layout_.ColWidth(col);
                    paint(QRect(left, top, width, rowHeight), col, row);
                    left += width;
                }
            }
            if (top <= strip.bottom()) {
                painter.fillRect(QRect(strip.left(), top, strip.width(), strip.bottom() - top + 1),
                                 palette.color(QPalette::Base));
            }
            painter.restore();
        }
    }
}

void GridPainter::PaintFixedCell(QPainter& painter, const QRect& cell, int col, int row, const QPalette& palette,
                                 const QColor& face, const QFont& font) const {
    if (cell.width() <= 0 || cell.height() <= 0) {
        return;
    }
    // A fixed cell looks like a raised header button: its face, light along the top and left, dark
    // along the bottom and right, where the grid lines run.
    painter.fillRect(cell, face.isValid() ? face : palette.color(QPalette::Button));
    painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), 1), palette.color(QPalette::Light));
    painter.fillRect(QRect(cell.left(), cell.top(), 1, cell.height()), palette.color(QPalette::Light));
    const QColor line = palette.color(QPalette::Dark);
    painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), line);
    painter.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), line);
    const QString text = cells_.Text(col, row);
    if (text.isEmpty()) {
        return;
    }
    // Few fixed cells show at a time, so they are drawn without the shaped texts.
    painter.save();
    painter.setClipRect(TextRect(cell), Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::ButtonText));
    painter.drawText(TextRect(cell), kTextFlags, text);
    painter.restore();
}

} // namespace toolkit
