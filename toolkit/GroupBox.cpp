/*
 * Draws a captioned frame through the widget's style. Each paint builds a fresh style option from
 * the stored title and a bold copy of the widget's current font, so no drawing state is kept
 * between paints.
 */
#include "toolkit/GroupBox.h"

#include <QAccessible>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QWidget(parent), title_(caption) {}

void GroupBox::setTitle(const QString& title) {
    if (title == title_) {
        return;
    }
    title_ = title;
    update();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QFont GroupBox::CaptionFont() const {
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

void GroupBox::initStyleOption(QStyleOptionGroupBox* option) const {
    option->initFrom(this);
    // This must follow initFrom, which puts in the metrics of the widget's own font.
    option->fontMetrics = QFontMetrics(CaptionFont());
    option->text = title_;
    option->lineWidth = 1;
    option->midLineWidth = 0;
    option->textAlignment = Qt::AlignLeft;
    option->subControls = QStyle::SC_GroupBoxFrame;
    if (!title_.isEmpty()) {
        option->subControls |= QStyle::SC_GroupBoxLabel;
    }
    option->textColor =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, option, this)));
}

void GroupBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    // The painter needs the same bold font the option was measured with, or the caption would not
    // match the space set aside for it.
    painter.setFont(CaptionFont());
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
