#include "toolkit/StringGridDelegate.h"

#include "toolkit/StringGrid.h"
#include "toolkit/StringGridModel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace {

constexpr int kTextIndent = 2;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

// A fixed cell looks like a raised header button: its face, light along the top and left, dark
// along the bottom and right, where the grid lines run.
void PaintFixedFace(QPainter& painter, const QRect& cell, const QPalette& palette, const QColor& color) {
    painter.fillRect(cell, color.isValid() ? color : palette.color(QPalette::Button));
    painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), 1), palette.color(QPalette::Light));
    painter.fillRect(QRect(cell.left(), cell.top(), 1, cell.height()), palette.color(QPalette::Light));
    const QColor line = palette.color(QPalette::Dark);
    painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), line);
    painter.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), line);
}

QRect TextRect(const QRect& cell) {
    return cell.adjusted(kTextIndent, 0, -2, -1);
}

} // namespace

void PaintFixedCell(QPainter& painter, const StringGrid& grid, const QRect& cell, int col, int row) {
    if (cell.width() <= 0 || cell.height() <= 0) {
        return;
    }
    PaintFixedFace(painter, cell, grid.palette(), grid.FixedColor());
    const QString text = grid.Cell(col, row);
    if (text.isEmpty()) {
        return;
    }
    // Few fixed cells show at a time, so they are drawn without the delegate's shaped texts.
    painter.save();
    painter.setClipRect(TextRect(cell));
    painter.setFont(grid.font());
    painter.setPen(grid.palette().color(QPalette::ButtonText));
    painter.drawText(TextRect(cell), kTextFlags, text);
    painter.restore();
}

StringGridDelegate::StringGridDelegate(const StringGridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

namespace {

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

void StringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Only cells that are not fixed reach here: the fixed ones show in the grid's headers.
    const bool selected = option.state & QStyle::State_Selected;
    const QRect& cell = option.rect;
    // Cells are drawn directly, one line of text clipped at the cell's edge, as a plain grid does:
    // the style's item painting and the view's own grid lines cost several times more.
    painter->fillRect(cell, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
    const QColor line = option.palette.color(QPalette::Mid);
    painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), line);
    painter->fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), line);

    const QString text = model_.Text(index.column(), index.row());
    if (text.isEmpty()) {
        return;
    }
    const QRect textRect = TextRect(cell);
    painter->save();
    painter->setClipRect(textRect);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QStaticText& shaped = Shaped(text, option, textRect.width());
    const int top = textRect.top() + (textRect.height() - option.fontMetrics.height()) / 2;
    painter->drawStaticText(textRect.left(), top, shaped);
    painter->restore();
}

const QStaticText& StringGridDelegate::Shaped(const QString& text, const QStyleOptionViewItem& option,
                                              int width) const {
    // Grids repaint the same texts over and over; shaping each once makes a repaint cheap.
    if (shaped_.size() > kShapedCacheSize) {
        shaped_.clear();
    }
    auto it = shaped_.find(text);
    if (it == shaped_.end() || it->width != width || it->font != option.font) {
        QStaticText staticText(VisiblePart(text, option.fontMetrics, width));
        staticText.setTextFormat(Qt::PlainText);
        staticText.prepare(QTransform(), option.font);
        it = shaped_.insert(text, {staticText, width, option.font});
    }
    return it->text;
}

QWidget* StringGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    connect(editor, &QLineEdit::textEdited, this, [this, editor] {
        // createEditor is const in the base class, but the signal is this delegate's own.
        emit const_cast<StringGridDelegate*>(this)->commitData(editor);
    });
    return editor;
}

void StringGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // The cell echoes each keystroke back; setting the same text again would move the cursor.
    const QString text = model_.Text(index.column(), index.row());
    if (line->text() != text) {
        line->setText(text);
    }
}
