#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QList>
#include <QPalette>
#include <QRect>

class QCheckBox;
class GroupBox;
class QIcon;
class QLineEdit;
class QPushButton;
class QWidget;
class StringGrid;

// Building blocks the program's windows are laid out with.
namespace toolkit {

// The grey of panels, fixed grid cells and the search box.
inline const QColor kSilver(0xC0, 0xC0, 0xC0);
// The dark red of negative figures: neither the palette nor the style has a colour of their own.
inline const QColor kNegativeFigure(0x80, 0x00, 0x00);

// A panel with a raised or lowered bevel at a fixed place in its parent.
QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry, QFrame::Shadow shadow, int lineWidth = 1);
// A group box whose caption only is bold; the controls inside keep the window's font.
GroupBox* MakeGroup(QWidget* parent, const char* name, const char* caption, QRect geometry);
// Fills the widget's `role` with `color`; for QPalette::Window the widget paints its background.
void Colour(QWidget& widget, QPalette::ColorRole role, const QColor& color);
void MakeBold(QWidget& widget);
// A white, flat one-line edit box that takes only what a list file can hold, at most `maxLength` characters.
QLineEdit* MakeStoredTextEdit(QWidget* parent, const char* name, QRect geometry, int maxLength);
// A push button that Enter presses only while it has the focus: no window of the program has a
// default button unless it says so.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect geometry);
enum class Glyph { Ok, No, Close, Open, Save };
// The picture of a glyph, built once and shared by every button that shows it. Its images are read only when
// it is first painted.
QIcon GlyphIcon(Glyph glyph);
// A picture in the resources in several square sizes: `pathPattern` with %1 for the size in pixels. Each size
// is read when it is first drawn.
QIcon ResourceIcon(const QString& pathPattern, QList<int> sizes);
// A bold button with a picture, never a default button.
QPushButton* MakeBitButton(QWidget* parent, const char* name, const char* caption, QRect geometry, Glyph glyph);
// The pair under a dialog's groups: `BBOk` "Все ОК!" and `BBNo` "Ну уж НЕТ", 120 x 25 each.
struct OkNoButtons {
    QPushButton* BBOk = nullptr;
    QPushButton* BBNo = nullptr;
};
OkNoButtons MakeOkNoButtons(QWidget* parent, QPoint okAt, QPoint noAt);
// `BBOk` "Закрыть", 120 x 25, the one button of a report window.
QPushButton* MakeCloseButton(QWidget* parent, QPoint at);
// A check box as wide as its caption.
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption, int left, int top);
// A grid with one fixed row and one fixed column, 15-pixel rows and silver fixed cells.
StringGrid* MakeGrid(QWidget* parent, const char* name, QRect geometry, int cols, int rows);
// `SOtchet` of the report windows: 3 columns 45/270/45 headed "№", "Наименование", "Кол",
// two rows, editable in place.
StringGrid* MakeReportGrid(QWidget* parent, QRect geometry);

// The font window managers commonly draw titles in, and the width a window needs for its title bar to show
// `title` whole: the text in that font plus the window icon and the three title-bar buttons.
QFont TitleFont();
int TitleBarWidth(const QString& title);

// Centred on the screen the widget is on; the frame a window manager adds is not known before showing.
void CentreOnScreen(QWidget& window);

} // namespace toolkit
