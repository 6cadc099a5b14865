#pragma once

class QWidget;

// What a screen reader finds in the toolkit's own widgets, which paint themselves and so get nothing from Qt.
// Qt builds an accessible interface only when an assistive technology asks for one, so none of this costs
// anything while none runs.
namespace toolkit {

// Makes the toolkit's widgets known to Qt's accessibility; once, after QApplication exists.
void InstallAccessibility();

// Whether a control shows no caption of its own (an edit box, a spin edit, a memo, a grid), so that a screen
// reader names it by the group it stands in, as Qt names a control inside a QGroupBox.
bool NamedByItsGroup(const QWidget& control);

} // namespace toolkit
