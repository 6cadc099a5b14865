// The main menu and the grids' pop-up menus: every item, its caption, shortcut text and command.
#include "MainWindowDriver.h"
#include "QtPrinters.h"
#include "app/MainMenus.h"
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "support/ProgramTest.h"
#include "support/TestCases.h"
#include "support/UiDriver.h"
#include "toolkit/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Marks a separator in the handler column. It is null, so a plain comparison finds it.
constexpr const char* kSeparator = nullptr;
// Marks an item that opens a submenu instead of running a command. It is compared by address and
// not by text, so table rows must use this constant and not a literal of the same wording.
constexpr const char* kSubmenu = "submenu";

// One expected menu item. The fields menu and name are Qt object names, caption and shortcut are
// the two halves of the shown text, and handler is the command that must run or one of the two
// markers above.
struct ItemCase {
    const char* menu;
    const char* name;
    const char* caption;
    const char* shortcut;
    const char* handler;
};

// The order of rows counts: the rows sharing a menu must stand as the menu shows them, separators
// included. A submenu's rows are filed under its item's name plus "Menu", so N22 stands in N21Menu
// and its own items in N22Menu. Commands offered in both the main menu and a pop-up menu have a
// row for each, with different names but the same handler.
const ItemCase kItems[] = {
    {"MainMenu1", "N1", "Файл", "", kSubmenu},
    {"N1Menu", "N44", "Открыть", "", "BOpenClick"},
    {"N1Menu", "N45", "Сохранить", "", "BSaveClick"},
    {"N1Menu", "N46", "Сахранить как", "", "SaveAsClick"},
    {"N1Menu", "NPrint", "Печать...", "", "NPrintClick"},
    {"N1Menu", "N47", "", "", kSeparator},
    {"N1Menu", "NExportCsv", "Экспорт в CSV...", "", "NExportCsvClick"},
    {"N1Menu", "NImportCsv", "Импорт из CSV...", "", "NImportCsvClick"},
    {"N1Menu", "NCsvSeparator", "", "", kSeparator},
    {"N1Menu", "N48", "Выход", "", "ExitClick"},
    {"MainMenu1", "NRed", "Редактирование", "", kSubmenu},
    {"NRedMenu", "NOtmenit", "Отменить", "Alt+Backspace", "NOtmenitClick"},
    {"NRedMenu", "NPovtorit", "Повторить", "Ctrl+Shift+Z", "NPovtoritClick"},
    {"NRedMenu", "N49", "", "", kSeparator},
    {"NRedMenu", "NProdagi", "Продажи", "", kSubmenu},
    {"NProdagiMenu", "N7", "Окно редактирования", "Ctrl+F", "N40Click"},
    {"NProdagiMenu", "N8", "Удалить ВСЕ продажи за день", "Ctrl+G", "NDelProdagiClick"},
    {"NProdagiMenu", "N9", "", "", kSeparator},
    {"NProdagiMenu", "N10", "Отчет за день", "Ctrl+H", "NOtchetClick"},
    {"NRedMenu", "N11", "Список", "", kSubmenu},
    {"N11Menu", "N12", "Новая запись", "Ctrl+Z", "NNewClick"},
    {"N11Menu", "N14", "Удалить запись", "Ctrl+X", "NDeleteClick"},
    {"N11Menu", "N13", "Редактировать записи", "Ctrl+C", "NRedaktirClick"},
    {"N11Menu", "N15", "", "", kSeparator},
    {"N11Menu", "N16", "Упорядочить список А->Я", "", "NSortirovatClick"},
    {"N11Menu", "N17", "Обнулить ВСЕ ост.на месяц", "", "NObnOstMesClick"},
    {"N11Menu", "N18", "Начать новый месяц", "", "NNewMesClick"},
    {"N11Menu", "N19", "", "", kSeparator},
    {"N11Menu", "N20", "Добавить в поиск", "Ctrl+V", "NDobPoiskClick"},
    {"NRedMenu", "N21", "Накладные", "", kSubmenu},
    {"N21Menu", "N22", "Поступления", "", kSubmenu},
    {"N22Menu", "N23", "Добавить накладную", "Ctrl+Q", "NNewNaklPostClick"},
    {"N22Menu", "N24", "Удалить накладную", "Ctrl+W", "NDelNaklPostClick"},
    {"N22Menu", "N25", "Редактировать накладную", "Ctrl+E", "NRedNaklPostClick"},
    {"N22Menu", "N26", "", "", kSeparator},
    {"N22Menu", "N27", "Отчет по накладной", "Ctrl+R", "NOtchetNaklPostClick"},
    {"N22Menu", "N28", "Показать примечание", "Ctrl+O", "NPrimNaklPostClick"},
    {"N21Menu", "N29", "Отписанные", "", kSubmenu},
    {"N29Menu", "N30", "Отписать накладную", "Ctrl+T", "NNewNaklOtpClick"},
    {"N29Menu", "N31", "Удалить накладную", "Ctrl+Y", "NDelNaklOtpClick"},
    {"N29Menu", "N32", "Редактировать накладную", "Ctrl+U", "NRedNaklOtpClick"},
    {"N29Menu", "N33", "", "", kSeparator},
    {"N29Menu", "N34", "Отчет по накладной", "Ctrl+I", "NOtchetNaklOtpClick"},
    {"N29Menu", "N35", "Показать примечание", "Ctrl+P", "NPrimNaklOtpClick"},
    {"MainMenu1", "N36", "Дополнительно", "", kSubmenu},
    {"N36Menu", "N37", "Поиск", "Ctrl+A", "N37Click"},
    {"N36Menu", "N42", "Список", "Ctrl+S", "N42Click"},
    {"N36Menu", "N43", "Продажи", "Ctrl+D", "N43Click"},
    {"N36Menu", "N39", "Окно", "", kSubmenu},
    {"N39Menu", "N41", "Примечание к накл.отписаным", "Ctrl+P", "NPrimNaklOtpClick"},
    {"N39Menu", "N40", "Примечание к накл.поступления", "Ctrl+O", "NPrimNaklPostClick"},
    {"N36Menu", "NSalesChart", "График продаж", "", "NSalesChartClick"},
    {"MainMenu1", "NHelp", "Справка", "", "NHelpClick"},

    {"PopupMenuProdagi", "NRedaktirovat", "Окно редактирования", "Ctrl+F", "N40Click"},
    {"PopupMenuProdagi", "NDelProdagi", "Удалить ВСЕ продажи за день", "Ctrl+G", "NDelProdagiClick"},
    {"PopupMenuProdagi", "N3", "", "", kSeparator},
    {"PopupMenuProdagi", "NOtchet", "Отчет за день", "Ctrl+H", "NOtchetClick"},

    {"PopupMenuSpisok", "NNew", "Новая запись", "Ctrl+Z", "NNewClick"},
    {"PopupMenuSpisok", "NDelete", "Удалить запись", "Ctrl+X", "NDeleteClick"},
    {"PopupMenuSpisok", "NRedaktir", "Редактировать запись", "Ctrl+C", "NRedaktirClick"},
    {"PopupMenuSpisok", "N2", "", "", kSeparator},
    {"PopupMenuSpisok", "N38", "Обновить", "", "N38Click"},
    {"PopupMenuSpisok", "NSortirovat", "Упорядочить список А->Я", "", "NSortirovatClick"},
    {"PopupMenuSpisok", "NObnOstMes", "Обнулить ВСЕ ост.на месяц", "", "NObnOstMesClick"},
    {"PopupMenuSpisok", "NNewMes", "Начать новый месяц", "", "NNewMesClick"},
    {"PopupMenuSpisok", "N5", "", "", kSeparator},
    {"PopupMenuSpisok", "NDobPoisk", "Добавить в поиск", "Ctrl+V", "NDobPoiskClick"},

    {"PopupMenuPostupleniy", "NNewNaklPost", "Добавить накладную", "Ctrl+Q", "NNewNaklPostClick"},
    {"PopupMenuPostupleniy", "NDelNaklPost", "Удалить накладную", "Ctrl+W", "NDelNaklPostClick"},
    {"PopupMenuPostupleniy", "NRedNaklPost", "Редактировать накладную", "Ctrl+E", "NRedNaklPostClick"},
    {"PopupMenuPostupleniy", "N4", "", "", kSeparator},
    {"PopupMenuPostupleniy", "NOtchetNaklPost", "Отчет по накладной", "Ctrl+R", "NOtchetNaklPostClick"},
    {"PopupMenuPostupleniy", "NPrimNaklPost", "Показывать примечание", "Ctrl+O", "NPrimNaklPostClick"},

    {"PopupMenuOtpis", "NNewNaklOtp", "Отписать накладную", "Ctrl+T", "NNewNaklOtpClick"},
    {"PopupMenuOtpis", "NDelNaklOtp", "Удалить накладную", "Ctrl+Y", "NDelNaklOtpClick"},
    {"PopupMenuOtpis", "NRedNaklOtp", "Редактировать накладную", "Ctrl+U", "NRedNaklOtpClick"},
    {"PopupMenuOtpis", "N6", "", "", kSeparator},
    {"PopupMenuOtpis", "NOtchetNaklOtp", "Отчет по накладной", "Ctrl+I", "NOtchetNaklOtpClick"},
    {"PopupMenuOtpis", "NPrimNaklOtp", "Показывать примечание", "Ctrl+P", "NPrimNaklOtpClick"},
};

// Fixture of all menu tests. Its log notes the handlers that run, so a test can tell which command
// an item started and how many times.
class Menus : public apptest::ProgramTest {
protected:
    void SetUp() override { ASSERT_TRUE(ActivateMainWindow()); }

    // Finds an item anywhere below the main window by its object name, so main-menu and pop-up
    // items are reached the same way.
    QAction* Item(const char* name) { return uitest::Find<QAction>(app.Form1.get(), name); }

    // Needs app, which the base class provides and which therefore exists before this member is
    // built.
    apptest::CommandLog log{app};
};

// Groups the table by menu and compares each group with the menu's real actions. An item that is
// missing, added, renamed or moved fails here, even where the tests of single items would not
// notice.
TEST_F(Menus, HoldTheirItemsInOrder) {
    QMap<QString, QStringList> expected;
    for (const ItemCase& item : kItems) {
        // The first row of a menu creates its empty list, and later rows append to it, which keeps
        // the order of the table.
        expected[item.menu] << item.name;
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // The lookup asks for a QWidget because the names belong to the menu bar as well as to
        // menus, and both have actions().
        auto* menu = uitest::Find<QWidget>(app.Form1.get(), it.key().toLatin1().constData());
        ASSERT_NE(menu, nullptr) << it.key().toStdString();
        QStringList names;
        for (QAction* action : menu->actions()) {
            names << action->objectName();
        }
        EXPECT_EQ(names, it.value()) << it.key().toStdString();
    }
    EXPECT_EQ(app.Form1->menuBar(), app.Form1->menus->MainMenu1);
}

// The menu bar adds its height to the window and takes none from the contents: whatever that
// height is, 536 pixels remain below it, and the central widget begins right where the bar ends.
TEST_F(Menus, LeaveTheWholeClientAreaBelowTheMenuBar) {
    TForm1& form = *app.Form1;
    EXPECT_EQ(form.width(), 690);
    EXPECT_EQ(form.height() - form.menuBar()->height(), 536);
    EXPECT_EQ(form.centralWidget()->y(), form.menuBar()->height());
}

class EveryItem : public Menus, public testing::WithParamInterface<ItemCase> {};

// One test for each row of the table. Separators and submenus return early, since they have no
// command; the other rows go on to trigger the action and read the log.
TEST_P(EveryItem, ShowsItsCaptionAndShortcutAndRunsItsCommandOnce) {
    const ItemCase& item = GetParam();
    QAction* action = Item(item.name);
    ASSERT_NE(action, nullptr);
    // Comes before the checks of the text, because separators have neither a caption nor a
    // shortcut.
    if (item.handler == kSeparator) {
        EXPECT_TRUE(action->isSeparator());
        return;
    }
    // The text after a tab stands in the menu's shortcut column.
    EXPECT_EQ(action->text().section('\t', 0, 0), QString::fromUtf8(item.caption));
    // For N42 the text is "Список", a tab and "Ctrl+S", so section 0 is the caption and section 1
    // the shortcut. Without a tab, section 1 is empty, which matches the empty shortcut in the
    // table.
    EXPECT_EQ(action->text().section('\t', 1), QString::fromLatin1(item.shortcut));
    // The keys belong to the one dispatcher; an action's own shortcut would make them ambiguous.
    EXPECT_TRUE(action->shortcut().isEmpty());
    if (item.handler == kSubmenu) {
        // Must stop the test when the submenu is missing, as the next line reads its name through
        // the pointer.
        ASSERT_NE(action->menu(), nullptr);
        EXPECT_EQ(action->menu()->objectName(), QString::fromLatin1(item.name) + "Menu");
        return;
    }

    // Several commands open a modal window, and trigger() would not return while one stays open.
    // The closer has to exist before the action is triggered.
    apptest::ModalCloser closer;
    // Undo and redo are greyed while there is nothing to undo or redo, as in a fresh start: choosing them runs
    // nothing (their texts and states as the list changes are the undo tests' part).
    const QString name = QString::fromLatin1(item.name);
    if (name == "NOtmenit" || name == "NPovtorit") {
        EXPECT_FALSE(action->isEnabled());
        // Qt ignores a trigger on a disabled action, so the log must stay empty.
        action->trigger();
        EXPECT_TRUE(log.handlers.isEmpty());
        return;
    }
    action->trigger();

    // Comparing the whole list checks two things at once: the right handler ran, and it ran a
    // single time.
    EXPECT_EQ(log.handlers, QStringList{QString::fromLatin1(item.handler)});
}

INSTANTIATE_TEST_SUITE_P(All, EveryItem, testing::ValuesIn(kItems), CaseName());

// Each pair: a main-menu item and its twin, which show the same state of one command.
TEST_F(Menus, CheckMarksStartClearAndTwinsAlwaysAgree) {
    // Each pair stands in different menus but has the same handler in kItems: N40Click for the
    // first, NPrimNaklPostClick for the second and NPrimNaklOtpClick for the third.
    const std::pair<const char*, const char*> twins[] = {
        {"N7", "NRedaktirovat"}, {"N40", "NPrimNaklPost"}, {"N41", "NPrimNaklOtp"}};
    for (const auto& [first, second] : twins) {
        QAction* a = Item(first);
        QAction* b = Item(second);
        ASSERT_TRUE(a->isCheckable() && b->isCheckable()) << first;
        // In a fresh start neither mark is set, so the comparisons that follow begin from a known
        // state.
        EXPECT_FALSE(a->isChecked()) << first;
        EXPECT_FALSE(b->isChecked()) << second;
        // Choosing an item does not flip its own mark: only the command sets the marks, on both twins.
        a->trigger();
        // Compares the twins with each other and not with a fixed value, since the command decides
        // whether the mark is set.
        EXPECT_EQ(a->isChecked(), b->isChecked()) << first;
        // The same command again, now from the other twin, so that agreement is proved in both
        // directions.
        b->trigger();
        EXPECT_EQ(a->isChecked(), b->isChecked()) << second;
    }
}

// The driver's way to a command, as a user goes: through the menu bar and every submenu, or a right click.
struct ChoiceCase {
    const char* grid; // null for the main menu
    const char* item;
    const char* handler;
};

// Reaches commands through real menus on screen, where the tests above trigger the action
// directly.
class ChosenByMouse : public Menus, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChosenByMouse, RunsTheItemsCommandOnce) {
    const ChoiceCase& c = GetParam();
    // As above, a command may open a modal window that would otherwise hold up the test.
    apptest::ModalCloser closer;
    // A null grid sends the choice through the menu bar; otherwise the grid is found by name and
    // its pop-up menu is used.
    if (c.grid == nullptr) {
        apptest::ChooseMenuItem(app, c.item);
    } else {
        apptest::ChoosePopupItem(*uitest::Find<StringGrid>(app.Form1.get(), c.grid), c.item);
    }
    // The command may run only after the mouse events have been handled, so the test waits for the
    // first entry in the log before it compares the list.
    EXPECT_TRUE(uitest::WaitFor([this] { return !log.handlers.isEmpty(); }, 2000));
    EXPECT_EQ(log.handlers, QStringList{QString::fromLatin1(c.handler)});
    // No menu may stay open after the choice, since an open pop-up would take the mouse and keys
    // meant for the window.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The cases differ in depth: NHelp sits directly in the menu bar, N42 one menu down, and N41 two,
// through N36 and then N39. Tests are named after the item because grid is null for the main-menu
// cases.
INSTANTIATE_TEST_SUITE_P(All, ChosenByMouse,
                         testing::Values(ChoiceCase{nullptr, "N42", "N42Click"},
                                         ChoiceCase{nullptr, "N41", "NPrimNaklOtpClick"},
                                         ChoiceCase{nullptr, "NHelp", "NHelpClick"},
                                         ChoiceCase{"SSpisok", "N38", "N38Click"},
                                         ChoiceCase{"SOtpisannye", "NDelNaklOtp", "NDelNaklOtpClick"}),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.item); });

// A grid and the pop-up menu that belongs to it, both by object name.
struct PopupCase {
    const char* grid;
    const char* menu;
};

class RightClick : public Menus, public testing::WithParamInterface<PopupCase> {};

// Checks which menu a grid opens, without choosing from it.
TEST_P(RightClick, OnAGridOpensItsPopupMenu) {
    auto* grid = uitest::Find<StringGrid>(app.Form1.get(), GetParam().grid);
    auto* menu = uitest::Find<QMenu>(app.Form1.get(), GetParam().menu);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(menu, nullptr);
    QWindow* window = app.Form1->windowHandle();
    // The click goes to the top-level window, so the point has to be in its coordinates. It is
    // mapped from the viewport, the part of the grid that holds the cells, 10 pixels in from its
    // corner.
    const QPoint at = grid->viewport()->mapTo(app.Form1.get(), QPoint(10, 10));

    QTest::mouseClick(window, Qt::RightButton, {}, at);

    // Checks for this very menu, so another grid's pop-up would not pass.
    EXPECT_TRUE(uitest::WaitFor([menu] { return QApplication::activePopupWidget() == menu; }, 2000));
    // Closed by hand, because an open pop-up keeps the mouse and keyboard to itself.
    menu->close();
    // Opening and closing the menu must not run any of its commands.
    EXPECT_TRUE(log.handlers.isEmpty());
}

// Names each test after its grid, which occurs once in the list, as gtest requires of test names.
INSTANTIATE_TEST_SUITE_P(All, RightClick,
                         testing::Values(PopupCase{"SProdagi", "PopupMenuProdagi"},
                                         PopupCase{"SSpisok", "PopupMenuSpisok"},
                                         PopupCase{"SPostupleniy", "PopupMenuPostupleniy"},
                                         PopupCase{"SOtpisannye", "PopupMenuOtpis"}),
                         [](const testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.grid); });

} // namespace
