#pragma once

#include "ledger/Zemb.h"

class QLineEdit;

namespace toolkit {

// Longest text a list file can hold, in characters (one Windows-1251 byte each).
inline constexpr int kMaxStoredText = kMaxTextBytes;
// What a command says when a text it was given cannot go into the list.
inline constexpr const char* kUnstorableText = "В тексте есть символ, который в список не записать... :-((";

// Makes an edit box take only what a list file can hold: at most kMaxStoredText characters,
// each one Windows-1251 can encode and none a control character (U+0000 to U+001F, U+007F).
// A text with any other character is refused whole when typed or pasted, so no substitute ever
// reaches the table.
void ApplyStoredTextRules(QLineEdit& edit);

} // namespace toolkit
