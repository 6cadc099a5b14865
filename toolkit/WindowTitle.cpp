/*
 * Doubles each "[*]" in a copy: "a[*].txt" becomes "a[*][*].txt".
 */
#include "toolkit/WindowTitle.h"

namespace toolkit {

QString TitleText(const QString& text) {
    QString escaped = text;
    return escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

} // namespace toolkit
