#include "toolkit/StringGridDelegate.h"

#include "toolkit/StringGrid.h"
#include "toolkit/StringGridModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTransform>
#include <qdrawutil.h>

namespace {

constexpr int kTextIndent = 2;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

// A fixed cell looks like a raised header button.
void PaintFace(QPainter& painter, const QRect& rect, const QPalette& palette, const QColor& color,
               const QString& text) {
    painter.fillRect(rect, color.isValid() ? color : palette.color(QPalette::Button));
    qDrawShadePanel(&painter, rect, palette, false, 1);
    painter.setPen(palette.color(QPalette::ButtonText));
    // drawText clips to the cell, as a narrow column cuts its header.
    painter.drawText(rect.adjusted(kTextIndent, 0, -1, 0), kTextFlags, text);
}

} // namespace

void PaintFixedCell(QPainter& painter, const StringGrid& grid, const QRect& rect, int col, int row) {
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    painter.save();
    painter.setFont(grid.font());
    // The cell leaves its last column and row of pixels to the grid lines, as the table's cells do.
    PaintFace(painter, rect.adjusted(0, 0, -1, -1), grid.palette(), grid.FixedColor(), grid.Cell(col, row));
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    const auto gridHint = static_cast<QRgb>(grid.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &grid));
    painter.setPen(QColor::fromRgba(gridHint));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.restore();
}

bool IsCommandShortcut(const QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::ControlModifier && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
}

StringGridDelegate::StringGridDelegate(const StringGridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

// Cells are plain one-line texts, so they are painted directly rather than through the
// style's full item drawing, which costs many times more per cell.
void StringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString text = model_.Text(index.column(), index.row());
    const QRect textRect = option.rect.adjusted(kTextIndent, 0, -1, 0);
    painter->setFont(option.font);
    if (model_.IsFixed(index.column(), index.row())) {
        PaintFace(*painter, option.rect, option.palette, model_.FixedColor(), text);
        return;
    }
    const QPalette::ColorGroup group = !option.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
                                       : option.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                                                     : QPalette::Inactive;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    if (selected) {
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    }
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    if (!text.isEmpty()) {
        painter->save();
        painter->setClipRect(textRect);
        const int top = textRect.top() + (textRect.height() - option.fontMetrics.height()) / 2;
        painter->drawStaticText(textRect.left(), top, Shaped(text, option, textRect.width()));
        painter->restore();
    }
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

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

bool StringGridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (IsCommandShortcut(event)) {
        event->ignore();
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
