#include "MainWindowDriver.h"

#include "UiDriver.h"

#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "toolkit/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

namespace apptest {

bool ActivateMainWindow(MirvalApp& app) {
    TForm1* form = app.Form1.get();
    form->show();
    form->activateWindow();
    return uitest::WaitFor([form] { return QApplication::activeWindow() == form; });
}

bool FocusOn(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    return uitest::WaitFor([widget] { return QApplication::focusWidget() == widget; });
}

void PressKey(int key, Qt::KeyboardModifiers modifiers) {
    // Through the window system, as a real key press comes: the window first, then the focused control.
    QWidget* window = QApplication::activeWindow();
    if (window == nullptr || window->windowHandle() == nullptr) {
        ADD_FAILURE() << "no active window to press a key in";
        return;
    }
    QTest::keyClick(window->windowHandle(), static_cast<Qt::Key>(key), modifiers);
}

namespace {

// A left click at `point` of `widget`, through its window as the mouse sends it.
void Click(QWidget* widget, QPoint point) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, point));
}

// Opens `menu` from the item that stands for it in `parent` (a menu bar or a menu) by clicking that item.
template <class Parent> bool OpenFrom(Parent* parent, QMenu* menu) {
    const QRect where = parent->actionGeometry(menu->menuAction());
    if (where.isEmpty()) {
        ADD_FAILURE() << "no item for " << menu->objectName().toStdString() << " in "
                      << parent->objectName().toStdString();
        return false;
    }
    Click(parent, where.center());
    if (!uitest::WaitFor([menu] { return QApplication::activePopupWidget() == menu; }, 2000)) {
        ADD_FAILURE() << menu->objectName().toStdString() << " did not open";
        return false;
    }
    return true;
}

// The program's menu that holds `action` as one of its items, or null. Every menu of the program has a
// name; the menu bar's own overflow menu has none.
QMenu* MenuHolding(QAction* action) {
    for (QObject* object : action->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(object);
        if (menu != nullptr && menu->menuAction() != action && !menu->objectName().isEmpty()) {
            return menu;
        }
    }
    return nullptr;
}

void ClickItem(QMenu* menu, QAction* action) {
    Click(menu, menu->actionGeometry(action).center());
}

} // namespace

void ChooseMenuItem(MirvalApp& app, const char* name) {
    TForm1& form = *app.Form1;
    auto* action = form.findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) {
        ADD_FAILURE() << "no menu item " << name;
        return;
    }
    // The chain of menus from the menu bar down to the item.
    std::vector<QMenu*> chain;
    for (QMenu* menu = MenuHolding(action); menu != nullptr; menu = MenuHolding(menu->menuAction())) {
        chain.insert(chain.begin(), menu);
    }
    QMenuBar* bar = form.menuBar();
    if (chain.empty()) {
        // An item of the menu bar itself ("Справка").
        Click(bar, bar->actionGeometry(action).center());
        return;
    }
    if (!OpenFrom(bar, chain.front())) {
        return;
    }
    for (size_t i = 1; i < chain.size(); ++i) {
        if (!OpenFrom(chain[i - 1], chain[i])) {
            return;
        }
    }
    ClickItem(chain.back(), action);
}

void ChoosePopupItem(StringGrid& grid, const char* name) {
    ChoosePopupItemAt(grid, grid.CellRect(grid.Col(), grid.Row()).center(), name);
}

void ChoosePopupItemAt(StringGrid& grid, QPoint at, const char* name) {
    auto* action = grid.window()->findChild<QAction*>(QString::fromLatin1(name));
    QMenu* menu = action != nullptr ? MenuHolding(action) : nullptr;
    if (menu == nullptr) {
        ADD_FAILURE() << "no pop-up item " << name;
        return;
    }
    // A right click on the grid, through the window as the mouse sends it.
    QWidget* window = grid.window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, grid.mapTo(window, at));
    if (!uitest::WaitFor([menu] { return QApplication::activePopupWidget() == menu; }, 2000)) {
        ADD_FAILURE() << menu->objectName().toStdString() << " did not open";
        return;
    }
    ClickItem(menu, action);
}

QStringList GridRow(const StringGrid& grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid.ColCount(); ++c) {
        cells << grid.Cell(c, row);
    }
    return cells;
}

CommandLog::CommandLog(MirvalApp& app) : app_(app) {
    app_.Form1->onCommand = [this](const char* handler) { handlers << QString::fromLatin1(handler); };
}

CommandLog::~CommandLog() {
    app_.Form1->onCommand = nullptr;
}

ModalCloser::ModalCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    timer_.start(5);
}

EventCounter::EventCounter(QObject* target, int type) : QObject(target), type_(type) {
    target->installEventFilter(this);
}

bool EventCounter::eventFilter(QObject*, QEvent* event) {
    if (event->type() == type_) {
        ++count;
    }
    return false;
}

int RunMessageLoop(const std::function<void()>& first, int ms) {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
    guard.start(ms);
    QTimer::singleShot(0, first);
    return QApplication::exec();
}

} // namespace apptest
