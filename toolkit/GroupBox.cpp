/*
 * Draws the frame and caption through the style and keeps the accessible names of child controls
 * in step with the caption. A control without a name takes the caption when it is polished;
 * setTitle later renames the direct children that still carry the old caption. Painting and the
 * style option share CaptionFont, so the caption is measured in the font it is drawn in.
 */
#include "toolkit/GroupBox.h"

#include "toolkit/Accessibility.h"

#include <QAccessible>
#include <QChildEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <utility>

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QWidget(parent), title_(caption) {}

void GroupBox::setTitle(const QString& title) {
    if (title == title_) {
        return;
    }
    // The old caption tells which names came from here: going from "A" to "B", a child named "A"
    // becomes "B" and one named "C" keeps its name.
    const QString old = std::exchange(title_, title);
    update();
    for (QObject* child : children()) {
        if (child->isWidgetType()) {
            NameByCaption(*static_cast<QWidget*>(child), old);
        }
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

bool GroupBox::event(QEvent* event) {
    // A control is named once it is complete, when it is first polished before it shows: when it is added it is
    // not yet what it will be.
    if (event->type() == QEvent::ChildPolished) {
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child != nullptr && child->isWidgetType()) {
            NameByCaption(*static_cast<QWidget*>(child), QString());
        }
    }
    return QWidget::event(event);
}

void GroupBox::NameByCaption(QWidget& control, const QString& from) const {
    if (toolkit::NamedByItsGroup(control) && control.accessibleName() == from) {
        control.setAccessibleName(title_);
    }
}

QFont GroupBox::CaptionFont() const {
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

void GroupBox::initStyleOption(QStyleOptionGroupBox* option) const {
    option->initFrom(this);
    // Must follow initFrom, which fills in the metrics of the widget's own font.
    option->fontMetrics = QFontMetrics(CaptionFont());
    option->text = title_;
    option->lineWidth = 1;
    option->midLineWidth = 0;
    option->textAlignment = Qt::AlignLeft;
    option->subControls = QStyle::SC_GroupBoxFrame;
    if (!title_.isEmpty()) {
        option->subControls |= QStyle::SC_GroupBoxLabel;
    }
    // The hint is an int carrying ARGB bits, negative for an opaque colour, hence the cast to
    // QRgb.
    option->textColor =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, option, this)));
}

void GroupBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setFont(CaptionFont());
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
