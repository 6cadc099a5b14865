#pragma once

#include <QKeyCombination>
#include <QObject>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QKeyEvent;
class QWidget;

// Owns the main window's Ctrl+letter keys.
//
// Qt's own shortcuts do not fit them: a focused line edit claims Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z
// before any shortcut sees them, two actions of one window on the same key cancel each other out,
// and an action that stands only in a closed pop-up menu never fires. So the menu items carry their
// shortcut as text only, and this one filter on the application holds every key exactly once: for a
// bound key pressed in any control of the active main window it claims the shortcut override, runs
// the command on the key press and swallows the key, so the focused control never sees it. In every
// other window the keys pass untouched.
class ShortcutDispatcher : public QObject {
public:
    using Handler = std::function<void()>;
    // Runs a bound command, told the handler's name.
    using Runner = std::function<void(const char* name, const Handler& run)>;

    // The keys of `window`'s controls, each run through `runner`.
    ShortcutDispatcher(QWidget& window, Runner runner);
    ~ShortcutDispatcher() override;

    // Binds Ctrl+`letter` (A to Z) to a command. An item and its twin bind the same key;
    // they always carry the same command.
    void Bind(char letter, const char* name, Handler run);
    // Binds another key combination (the undo and redo keys), held the same way.
    void Bind(QKeyCombination keys, const char* name, Handler run);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        const char* name = nullptr;
        Handler run;
    };

    const Binding* BindingFor(QObject* watched, const QKeyEvent& key) const;

    QWidget& window_;
    Runner runner_;
    std::array<Binding, 26> bindings_{};
    std::vector<std::pair<QKeyCombination, Binding>> others_;
};
