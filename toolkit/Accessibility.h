#pragma once

#include <QString>

class QWidget;

// What a screen reader finds in the toolkit's own widgets, which paint themselves and so get nothing from Qt.
// Qt builds an accessible interface only when an assistive technology asks for one, so none of this costs
// anything while none runs.
namespace toolkit {

// Makes the toolkit's widgets known to Qt's accessibility; once, after QApplication exists.
void InstallAccessibility();

// Whether a control of Qt's shows no caption of its own (an edit box, a spin edit, a memo), so that the group box
// it stands in gives it the group's caption as its name, as Qt names a control inside a QGroupBox. A grid asks for
// the caption itself, when a screen reader asks for its name.
bool NamedByItsGroup(const QWidget& control);
// The caption of the group box the control stands in, or nothing.
QString GroupCaption(const QWidget& control);

} // namespace toolkit
