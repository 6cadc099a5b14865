/*
 * Connects the toolkit's own widgets to Qt's accessibility: once the factory is installed, Qt
 * hands it an object with a class name and gets back an interface that reads the live widget. The
 * two caption helpers stand apart from that path and look only at the control's type or its
 * parent.
 */
#include "toolkit/Accessibility.h"

#include "toolkit/GroupBox.h"
#include "toolkit/StringGrid.h"
#include "toolkit/StringGridAccessible.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace toolkit {

namespace {

// A group box reads as Qt's own: a grouping named by its caption, with the controls inside as its children.
class GroupBoxAccessible : public QAccessibleWidget {
public:
    explicit GroupBoxAccessible(GroupBox* box) : QAccessibleWidget(box, QAccessible::Grouping) {}

    QString text(QAccessible::Text kind) const override {
        // A name set explicitly on the widget wins over the caption, and the base class supplies
        // it.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<const GroupBox*>(widget())->title();
        }
        return QAccessibleWidget::text(kind);
    }
};

// Qt asks with the object's own class name first, then with its base classes' names, and owns the
// interface returned.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("GroupBox")) {
        if (auto* box = qobject_cast<GroupBox*>(object)) {
            return new GroupBoxAccessible(box);
        }
    }
    if (className == QLatin1String("StringGrid")) {
        if (auto* grid = qobject_cast<StringGrid*>(object)) {
            return new StringGridAccessible(grid);
        }
    }
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    QAccessible::installFactory(&Factory);
}

bool NamedByItsGroup(const QWidget& control) {
    return qobject_cast<const QLineEdit*>(&control) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&control) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(&control) != nullptr ||
           qobject_cast<const QTextEdit*>(&control) != nullptr;
}

QString GroupCaption(const QWidget& control) {
    // Only the direct parent counts: a control in a panel inside a group box gets an empty string.
    const auto* group = qobject_cast<const GroupBox*>(control.parentWidget());
    return group != nullptr ? group->title() : QString();
}

} // namespace toolkit
