#include "toolkit/StringGridDelegate.h"

#include "toolkit/StringGridModel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <qdrawutil.h>

namespace {
constexpr int kTextIndent = 2;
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
    const bool fixed = model_.IsFixed(index.column(), index.row());
    const bool selected = !fixed && (option.state & QStyle::State_Selected);
    painter->save();
    // Cells are drawn directly, one line clipped at the cell's edge, as a plain grid does:
    // the style's item painting lays every text out several times over.
    QColor face = option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
    if (fixed) {
        face = model_.FixedColor().isValid() ? model_.FixedColor() : option.palette.color(QPalette::Button);
    }
    painter->fillRect(option.rect, face);
    if (fixed) {
        qDrawShadePanel(painter, option.rect, option.palette, false, 1);
    }
    painter->setFont(option.font);
    painter->setPen(option.palette.color(fixed      ? QPalette::ButtonText
                                         : selected ? QPalette::HighlightedText
                                                    : QPalette::Text));
    const QRect textRect = option.rect.adjusted(kTextIndent, 0, -1, 0);
    painter->setClipRect(option.rect);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      VisiblePart(model_.Text(index.column(), index.row()), option.fontMetrics, textRect.width()));
    painter->restore();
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
