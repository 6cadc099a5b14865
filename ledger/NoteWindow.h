#pragma once

class QPlainTextEdit;
class QWidget;

// Lays out a note window: a read-only memo with a flat border and the no-entry cursor,
// filling a 289 x 86 window with a 4-pixel margin, at the given screen position.
QPlainTextEdit* BuildNoteWindow(QWidget& window, const char* formName, const char* caption, int left, int top);
