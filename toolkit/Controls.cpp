#include "toolkit/Controls.h"

#include <QGroupBox>
#include <QScreen>
#include <QWidget>

namespace toolkit {

QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry, QFrame::Shadow shadow, int lineWidth) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(shadow);
    panel->setLineWidth(lineWidth);
    panel->setGeometry(geometry);
    return panel;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
    group->setObjectName(name);
    group->setGeometry(geometry);
    // A style sheet for the caption alone: a bold font would pass on to every child.
    group->setStyleSheet(QStringLiteral("QGroupBox#%1 { font-weight: bold; }").arg(QLatin1String(name)));
    return group;
}

void Colour(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
    if (role == QPalette::Window) {
        widget.setAutoFillBackground(true);
    }
}

void MakeBold(QWidget& widget) {
    QFont bold = widget.font();
    bold.setBold(true);
    widget.setFont(bold);
}

void CentreOnScreen(QWidget& window) {
    const QRect area = window.screen()->availableGeometry();
    window.move(area.center().x() - window.width() / 2, area.center().y() - window.height() / 2);
}

} // namespace toolkit
