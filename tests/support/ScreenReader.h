#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>

#include <vector>

#include <gtest/gtest.h>

class QAccessibleInterface;
class QObject;

// What a screen reader reads of the program, from inside the process.
namespace uitest {

// While alive, accessibility is on, as when an assistive technology has come, and every accessibility event the
// program raises is recorded in order instead of going to the platform.
class ScreenReader {
public:
    ScreenReader();
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    struct Event {
        QAccessible::Event type;
        QObject* object;
        // The child the event is about, -1 for the object itself.
        int child;
        // For a table's model change: which change.
        int modelChange;
    };
    std::vector<Event> events;
    // The recorded events of `type` about `object`.
    std::vector<Event> EventsOf(QObject* object, QAccessible::Event type) const;
};

QAccessibleInterface* Accessible(QObject* object);
// The role's name as Qt spells it: "Grouping", "EditableText", "Table".
QString RoleName(QAccessible::Role role);
// One line per object, depth-first from `root` down, indented by two blanks a level: the role, the name in
// quotes and, where there is one, " = " and the value's first line; a table gives its rows and columns ("Table "" 2x7")
// instead of its cells. Objects that are not shown are left out with what is in them.
QStringList Tree(QAccessibleInterface* root);
// Whether `expected` stand in `tree` in this order, each nested in the one before it as deep as it is indented
// relative to it (the first line's indent counts as none).
testing::AssertionResult HoldsInOrder(const QStringList& tree, const QStringList& expected);
// The first object under `root` (itself included) with this role and name, or null.
QAccessibleInterface* FindAccessible(QAccessibleInterface* root, QAccessible::Role role, const QString& name);

} // namespace uitest
