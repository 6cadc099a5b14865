#pragma once

#include <QProxyStyle>

namespace toolkit {

// The application's own style, drawing exactly as the platform's default style. Its standard pictures (those of
// the file dialog, the menu bar's extension button, a title bar's close cross) are made only when first drawn,
// and only the sizes drawn are kept: the default style reads every size of a picture, up to 128 px, when the
// icon is made, and the windows hold on to them.
class PictureStyle : public QProxyStyle {
public:
    PictureStyle();
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override;
};

} // namespace toolkit
