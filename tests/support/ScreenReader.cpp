/*
 * Shows tests what assistive technology gets from the program, both as events and as a tree.
 * ScreenReader switches accessibility on and installs Record as Qt's update handler; that handler
 * is a plain function, so it reaches the live reader through a file-level pointer that the
 * constructor sets and the destructor clears. Tree flattens the interfaces below a root into
 * indented lines, and HoldsInOrder compares such lines with the expected ones.
 */
#include "ScreenReader.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <gtest/gtest.h>

namespace uitest {

namespace {

// There is one slot, so only one reader may live at a time: a second would take over the events,
// and the end of either would stop the recording for both.
ScreenReader* listening = nullptr;

void Record(QAccessibleEvent* event) {
    if (listening == nullptr) {
        return;
    }
    int change = -1;
    if (event->type() == QAccessible::TableModelChanged) {
        change = static_cast<QAccessibleTableModelChangeEvent*>(event)->modelChangeType();
    }
    // The object is kept as a bare pointer, which may outlive the object. EventsOf only compares
    // it and never follows it.
    listening->events.push_back({event->type(), event->object(), event->child(), change});
}

QPlatformAccessibility* Platform() {
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration != nullptr ? integration->accessibility() : nullptr;
}

// Adds a node's line before those of its children, which gives the depth-first order. Returning at
// an invisible node leaves out everything below it too.
void Walk(QAccessibleInterface* node, int depth, QStringList& lines) {
    if (node == nullptr || !node->isValid() || node->state().invisible) {
        return;
    }
    QString line = QString(depth * 2, QLatin1Char(' ')) + RoleName(node->role()) + QStringLiteral(" \"") +
                   node->text(QAccessible::Name) + QLatin1Char('"');
    // Only the value's first line is used, so that each object stays one line of the tree, as
    // HoldsInOrder needs.
    if (const QString value = node->text(QAccessible::Value); !value.isEmpty()) {
        line += QStringLiteral(" = ") + value.section(QLatin1Char('\n'), 0, 0);
    }
    // A table's cells are read through the table interface, not as a list of thousands of children.
    if (QAccessibleTableInterface* table = node->tableInterface()) {
        lines << line + QStringLiteral(" %1x%2").arg(table->rowCount()).arg(table->columnCount());
        return;
    }
    lines << line;
    for (int i = 0; i < node->childCount(); ++i) {
        Walk(node->child(i), depth + 1, lines);
    }
}

} // namespace

ScreenReader::ScreenReader() {
    QPlatformAccessibility* platform = Platform();
    if (platform == nullptr) {
        ADD_FAILURE() << "this platform has no accessibility";
        return;
    }
    // The pointer and the handler are in place before accessibility goes on, so events raised by
    // the switch itself are recorded.
    listening = this;
    QAccessible::installUpdateHandler(&Record);
    platform->setActive(true);
}

ScreenReader::~ScreenReader() {
    if (QPlatformAccessibility* platform = Platform()) {
        platform->setActive(false);
    }
    // Without a handler, Qt sends the events to the platform again.
    QAccessible::installUpdateHandler(nullptr);
    listening = nullptr;
}

std::vector<ScreenReader::Event> ScreenReader::EventsOf(QObject* object, QAccessible::Event type) const {
    std::vector<Event> found;
    for (const Event& event : events) {
        if (event.object == object && event.type == type) {
            found.push_back(event);
        }
    }
    return found;
}

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString RoleName(QAccessible::Role role) {
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

QStringList Tree(QAccessibleInterface* root) {
    QStringList lines;
    Walk(root, 0, lines);
    return lines;
}

namespace {

int Indent(const QString& line) {
    int blanks = 0;
    while (blanks < line.size() && line[blanks] == QLatin1Char(' ')) {
        ++blanks;
    }
    return blanks;
}

} // namespace

// Scans the tree once, forwards, skipping lines that do not match. The first expected line may
// match at any depth and sets the base: if it is found at 4 blanks, a line expected 2 blanks
// deeper must stand at 6. An empty expectation holds.
testing::AssertionResult HoldsInOrder(const QStringList& tree, const QStringList& expected) {
    qsizetype at = 0;
    int base = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QString wanted = expected[i].trimmed();
        const int depth = Indent(expected[i]) - Indent(expected.front());
        while (at < tree.size() && !(tree[at].trimmed() == wanted && (i == 0 || Indent(tree[at]) - base == depth))) {
            ++at;
        }
        if (at == tree.size()) {
            return testing::AssertionFailure() << "missing, in order: " << expected[i].toStdString() << "\nin:\n"
                                               << tree.join(QLatin1Char('\n')).toStdString();
        }
        if (i == 0) {
            base = Indent(tree[at]);
        }
        // Moves past the matched line, so two equal expected lines need two lines in the tree.
        ++at;
    }
    return testing::AssertionSuccess();
}

// Looks at a node before its children and returns the first match. Unlike Walk, it also goes
// through invisible objects and the single cells of tables.
QAccessibleInterface* FindAccessible(QAccessibleInterface* root, QAccessible::Role role, const QString& name) {
    if (root == nullptr || !root->isValid()) {
        return nullptr;
    }
    if (root->role() == role && root->text(QAccessible::Name) == name) {
        return root;
    }
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* found = FindAccessible(root->child(i), role, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace uitest
