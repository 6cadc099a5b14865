#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace toolkit {

// The application title: the caption of every message box and of the taskbar button.
inline constexpr const char* kApplicationTitle = "Мирвал";

// Shows every message of the program: a modal box captioned "Мирвал" with an OK button.
void ShowMessage(const QString& text);
// The same for a text written in UTF-8 in the source, as every fixed message is.
void ShowMessage(const char* utf8);

// Tests watch messages through this: the observer gets each text before its box shows.
using MessageObserver = std::function<void(const QString& text)>;
void SetMessageObserver(MessageObserver observer);

// Says at an edit box why what the user typed or pasted there was refused or cut short: a tool tip at the
// box, with the system beep, gone at the next key. Nothing waits for an answer.
void ShowAtBox(QWidget& box, const QString& text);

// Tests watch these through this: the observer gets each text, and the box, as the beep sounds.
using BoxNoteObserver = std::function<void(const QWidget& box, const QString& text)>;
void SetBoxNoteObserver(BoxNoteObserver observer);

} // namespace toolkit
