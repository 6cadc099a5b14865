#pragma once

#include <QColor>
#include <QFrame>
#include <QPalette>
#include <QRect>

class QGroupBox;
class QWidget;

// Building blocks the program's windows are laid out with.
namespace toolkit {

// The grey of panels, fixed grid cells and the search box.
inline const QColor kSilver(0xC0, 0xC0, 0xC0);

// A panel with a raised or lowered bevel at a fixed place in its parent.
QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry, QFrame::Shadow shadow, int lineWidth = 1);
// A group box whose caption only is bold; the controls inside keep the window's font.
QGroupBox* MakeGroup(QWidget* parent, const char* name, const char* caption, QRect geometry);
// Fills the widget's `role` with `color`; for QPalette::Window the widget paints its background.
void Colour(QWidget& widget, QPalette::ColorRole role, const QColor& color);
void MakeBold(QWidget& widget);
// Centred on the screen the widget is on; the frame a window manager adds is not known before showing.
void CentreOnScreen(QWidget& window);

} // namespace toolkit
