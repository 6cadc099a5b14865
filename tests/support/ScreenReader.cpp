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

ScreenReader* listening = nullptr;

void Record(QAccessibleEvent* event) {
    if (listening == nullptr) {
        return;
    }
    int change = -1;
    if (event->type() == QAccessible::TableModelChanged) {
        change = static_cast<QAccessibleTableModelChangeEvent*>(event)->modelChangeType();
    }
    listening->events.push_back({event->type(), event->object(), event->child(), change});
}

QPlatformAccessibility* Platform() {
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration != nullptr ? integration->accessibility() : nullptr;
}

void Walk(QAccessibleInterface* node, int depth, QStringList& lines) {
    if (node == nullptr || !node->isValid() || node->state().invisible) {
        return;
    }
    QString line = QString(depth * 2, QLatin1Char(' ')) + RoleName(node->role()) + QStringLiteral(" \"") +
                   node->text(QAccessible::Name) + QLatin1Char('"');
    if (const QString value = node->text(QAccessible::Value); !value.isEmpty()) {
        line += QStringLiteral(" = ") + value;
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
    listening = this;
    QAccessible::installUpdateHandler(&Record);
    platform->setActive(true);
}

ScreenReader::~ScreenReader() {
    if (QPlatformAccessibility* platform = Platform()) {
        platform->setActive(false);
    }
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
