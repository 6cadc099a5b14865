#include "toolkit/StringGridDelegate.h"

#include "toolkit/StringGridModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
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

// Cells are plain one-line texts, so they are painted directly rather than through the
// style's full item drawing, which costs many times more per cell.
void StringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString text = model_.Text(index.column(), index.row());
    const QRect textRect = option.rect.adjusted(kTextIndent, 0, -1, 0);
    constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->setFont(option.font);
    if (model_.IsFixed(index.column(), index.row())) {
        const QColor face =
            model_.FixedColor().isValid() ? model_.FixedColor() : option.palette.color(QPalette::Button);
        painter->fillRect(option.rect, face);
        qDrawShadePanel(painter, option.rect, option.palette, false, 1);
        painter->setPen(option.palette.color(QPalette::ButtonText));
        // drawText clips to the cell, as a narrow column cuts its header.
        painter->drawText(textRect, kFlags, text);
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
        painter->drawText(textRect, kFlags, text);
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
