#pragma once

class QLineEdit;

namespace toolkit {

// Makes an edit box take only what a list file can hold: at most `maxLength` characters (the list's longest
// text, one Windows-1251 byte each), each one Windows-1251 can encode and none a control character
// (U+0000 to U+001F, U+007F).
// A text with any other character is refused whole when typed or pasted, so no substitute ever
// reaches the table.
void ApplyStoredTextRules(QLineEdit& edit, int maxLength);

} // namespace toolkit
