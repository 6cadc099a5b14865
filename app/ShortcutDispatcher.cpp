/*
 * Filters the whole application's events and turns matching key presses into commands. Bind fills
 * two stores, a 26-slot table for Ctrl+letter and a list for other combinations. For each shortcut
 * override or key press, eventFilter asks BindingFor for a match, which tries the list before the
 * table and then checks the window.
 */
#include "app/ShortcutDispatcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstring>
#include <utility>

ShortcutDispatcher::ShortcutDispatcher(QWidget& window, Runner runner)
    : QObject(&window), window_(window), runner_(std::move(runner)) {
    QApplication::instance()->installEventFilter(this);
}

ShortcutDispatcher::~ShortcutDispatcher() {
    // The application object may be destroyed first; instance() is then null and there is no
    // filter to remove.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

void ShortcutDispatcher::Bind(char letter, const char* name, Handler run) {
    Q_ASSERT(letter >= 'A' && letter <= 'Z');
    Binding& binding = bindings_[letter - 'A'];
    Q_ASSERT(binding.name == nullptr || std::strcmp(binding.name, name) == 0);
    binding = {name, std::move(run)};
}

void ShortcutDispatcher::Bind(QKeyCombination keys, const char* name, Handler run) {
    others_.emplace_back(keys, Binding{name, std::move(run)});
}

bool ShortcutDispatcher::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) {
        return false;
    }
    const Binding* binding = BindingFor(watched, *static_cast<QKeyEvent*>(event));
    if (binding == nullptr) {
        return false;
    }
    event->accept();
    // One key stroke brings both event types; running on the override too would run the command
    // twice.
    if (type == QEvent::KeyPress) {
        // Both arguments refer into the binding stores, so a command must not call Bind while it
        // runs.
        runner_(binding->name, binding->run);
    }
    return true;
}

const ShortcutDispatcher::Binding* ShortcutDispatcher::BindingFor(QObject* watched, const QKeyEvent& key) const {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const Binding* found = nullptr;
    for (const auto& [keys, binding] : others_) {
        if (keys.key() == key.key() && keys.keyboardModifiers() == modifiers) {
            // The search goes on after a match, so the last binding of equal combinations wins.
            found = &binding;
        }
    }
    if (found == nullptr) {
        if (modifiers != Qt::ControlModifier || key.key() < Qt::Key_A || key.key() > Qt::Key_Z) {
            return nullptr;
        }
        // Ctrl+C gives index 2; the range check above keeps the index within 0 to 25.
        found = &bindings_[key.key() - Qt::Key_A];
    }
    const Binding& binding = *found;
    // A letter never bound has an empty run, and its key passes on.
    if (binding.run == nullptr || QApplication::activeWindow() != &window_) {
        return nullptr;
    }
    // Only the main window's own controls count; the platform window object that carries the key
    // there, and every other window of the program, leave it alone.
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != &window_) {
        return nullptr;
    }
    return &binding;
}
