#pragma once

#include <QString>

namespace toolkit {

// A text as a window title must be given so that it shows as it stands. Qt reads "[*]" in a
// title as the place of the modified mark and drops it; a doubled "[*][*]" shows as "[*]".
// Every title built from the user's texts (file names, invoice numbers) goes through here.
QString TitleText(const QString& text);

} // namespace toolkit
