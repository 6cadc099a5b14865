#pragma once

#include "changes/Change.h"

#include <QString>

#include <functional>

class ListChanges;
class MainView;

// The "Отменить" and "Повторить" commands, and the words that name a change in their menu items.
class UndoCommands {
public:
    UndoCommands(ListChanges& changes, MainView& view, std::function<void()> refillEditWindow);

    void NOtmenitClick();
    void NPovtoritClick();

    // "Отменить: удаление «Хлеб»", or "Отменить" when there is nothing to undo; the same for redo.
    QString UndoText() const;
    QString RedoText() const;
    // What the change did, in the menu's words: "удаление «Хлеб»", "продажа «Хлеб» за 7е число".
    static QString Describe(const ChangeLabel& label);

private:
    // The list shows what it was: the position the change touched is current, with its day and line.
    void Show(const Change& change);

    ListChanges& changes_;
    MainView& view_;
    std::function<void()> refillEditWindow_;
};
