#include "toolkit/GroupBox.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QGroupBox(parent) {
    // Set here rather than through the base constructor, so that the frame is laid out by the bold metrics.
    setTitle(caption);
}

QFont GroupBox::CaptionFont() const {
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

void GroupBox::initStyleOption(QStyleOptionGroupBox* option) const {
    QGroupBox::initStyleOption(option);
    // The style places the caption and the gap in the frame by these metrics.
    option->fontMetrics = QFontMetrics(CaptionFont());
}

void GroupBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setFont(CaptionFont());
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
