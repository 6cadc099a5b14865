#pragma once

class QLineEdit;

namespace toolkit {

// Limits a text box to what the list file can store: at most 255 characters, each one
// that Windows-1251 can hold. Anything else is refused as it is typed or pasted.
void ApplyStoredTextRules(QLineEdit& edit);

} // namespace toolkit
