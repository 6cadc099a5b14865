// Every window as a screen reader reads it: what each holds, with roles, names and values.
#include "ListBuilder.h"
#include "MainWindowDriver.h"
#include "ScreenReader.h"
#include "UiDriver.h"
#include "app/MainMenus.h"
#include "app/MirvalApp.h"
#include "app/TFHelp.h"
#include "app/TForm1.h"
#include "app/TZEMBv2.h"
#include "ledger/MainView.h"
#include "ledger/TFPrimName.h"
#include "support/ProgramTest.h"
#include "support/TestCases.h"
#include "toolkit/StringGrid.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

#include <functional>

namespace {

using ::PrintTo;

using uitest::Accessible;
using uitest::Tree;

// Runs the program on a list of one position and reads its windows as trees of text, one line per
// element, indented by depth.
class Windows : public apptest::ProgramTest {
public:
    // The tree of the modal window `open` opens, read while it is open; it is then closed by its close box.
    QStringList TreeOfModal(const std::function<void()>& open) {
        // A message box too opens as the user sees it, to be read.
        const uitest::MessageBoxesUnlogged shown;
        QStringList tree;
        // The step is set up before open() runs, because a modal window holds that call until it
        // is closed. The tree is therefore read, and the window closed, from inside open().
        uitest::WhenModal([&](QWidget* dialog) {
            tree = Tree(Accessible(dialog));
            uitest::CloseByCloseBox(dialog);
        });
        open();
        // A window that never appeared would otherwise show up only as an empty tree. EXPECT,
        // since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(uitest::AllModalStepsRan());
        return tree;
    }

    // A member, so it is there before SetUp runs and stays until the test has ended.
    uitest::ScreenReader reader;

protected:
    void SetUp() override {
        // These values come back in the expected trees: 10 in the edit-position window, receipt
        // П-1 with 5 and its note in the receipt windows, and the 3 sold on day 1 in the sales
        // panel. A change here must be carried into kWindows.
        list.Position("Хлеб", 10).Receipt("П-1", 5, "С базы").Dispatch("О-1", 2).Sale(1, 3);
        Refresh();
        // Some cases read whatever window is active, so a case does not start unless the main
        // window could be activated.
        ASSERT_TRUE(ActivateMainWindow());
    }
};

// One window to read. `read` is given the fixture, so that it can reach the program's forms and
// TreeOfModal.
struct WindowCase {
    const char* name;
    // Opens the window and gives its tree.
    std::function<QStringList(Windows&)> read;
    // In the order they are read, two spaces per level. Not every element has to be named: the day
    // report's case leaves out its "Печать..." button.
    QStringList expected;
};

// For windows that a key opens modally; the window is closed again by the time the tree is
// returned.
QStringList ByKey(Windows& test, int key) {
    return test.TreeOfModal([key] { apptest::PressKey(key); });
}

// For windows that leave the key press free to return. It closes nothing: the window stays open
// after it is read.
QStringList OfActiveWindow() {
    return Tree(Accessible(QApplication::activeWindow()));
}

// Built before main() runs, when there is no application yet. It therefore holds only text and
// functions, and no widget is touched until a test calls `read`.
const WindowCase kWindows[] = {
    {"MainWindow",
     [](Windows&) {
         // The sales entry panel shows inside it.
         apptest::PressKey(Qt::Key_F);
         // The panel is part of the main window, which is still the active one after the key. Its
         // box holds 3, the sale of day 1.
         return OfActiveWindow();
     },
     {U("Window \"Мирвал (ЗЕМБ) версия 2.2  - NewFile.zmb\""),
      U("  MenuBar \"\""),
      U("    MenuItem \"Файл\""),
      U("        Button \"Открыть\""),
      U("        Button \"Сохранить\""),
      U("        Grouping \"Продажи:\""),
      U("          Table \"Продажи:\" 2x32"),
      U("        Grouping \"Накладные поступления:\""),
      U("          Table \"Накладные поступления:\" 2x3"),
      U("        Grouping \"Накладные отписанные:\""),
      U("          Table \"Накладные отписанные:\" 2x3"),
      U("        Grouping \"Поиск:\""),
      U("          EditableText \"Поиск:\""),
      U("        Table \"\" 2x7"),
      U("          Button \"Закрыть\""),
      U("          StaticText \"Продажи Хлеб за 1е число\""),
      U("            SpinBox \"\" = 3"),
      U("            Button \"Ввести\""),
      U("      StaticText \"Сентябрь 2002г\""),
      U("      StaticText \"Учёт товара по месяцам\""),
      U("      StaticText \"Склад и продажи\""),
      U("      StaticText \"Мирвал 2.2\"")}},
    {"NewPosition",
     [](Windows& test) { return ByKey(test, Qt::Key_Z); },
     {U("Dialog \"Добавление новой позиции в список...\""), U("    Grouping \"Наименование\""),
      U("      EditableText \"Наименование\""), U("      Button \"Добавить из поиска\""),
      U("      Button \"Добавить из списка\""), U("      CheckBox \"Без накладной\""),
      U("    Grouping \"Номер накладной\""), U("      EditableText \"Номер накладной\""),
      U("      CheckBox \"Новая накладная\""), U("    Grouping \"Количество по накладной\""),
      U("      SpinBox \"Количество по накладной\" = 0"), U("    Grouping \"Примечание к накладной\""),
      U("      EditableText \"Примечание к накладной\""), U("    Button \"Все ОК!\""), U("    Button \"Ну уж НЕТ\"")}},
    {"EditPosition",
     [](Windows&) {
         // The key press returns with the edit window open, so it is read as the active window and
         // not through TreeOfModal.
         apptest::PressKey(Qt::Key_C);
         return OfActiveWindow();
     },
     {U("Dialog \"Редактирование позиции из списка:\""), U("  Grouping \"Наименование\""),
      U("    EditableText \"Наименование\" = Хлеб"), U("  Grouping \"Количество на начало месяца\""),
      U("    SpinBox \"Количество на начало месяца\" = 10"), U("  Button \"Все ОК!\""), U("  Button \"Ну уж НЕТ\"")}},
    {"NewReceipt",
     [](Windows& test) { return ByKey(test, Qt::Key_Q); },
     {U("Dialog \"Новое поступление:\""), U("  Grouping \"Номер накладной\""),
      U("    EditableText \"Номер накладной\""), U("  Grouping \"Количество по накладной\""),
      U("    SpinBox \"Количество по накладной\" = 0"), U("  Grouping \"Примечание к накладной\""),
      U("    EditableText \"Примечание к накладной\""), U("  Button \"Все ОК!\""), U("  Button \"Ну уж НЕТ\"")}},
    {"EditReceipt",
     [](Windows& test) { return ByKey(test, Qt::Key_E); },
     {U("Dialog \"Редактирование поступившей накладной\""), U("  Grouping \"Номер накладной\""),
      U("    EditableText \"Номер накладной\" = П-1"), U("  Grouping \"Количество по накладной\""),
      U("    SpinBox \"Количество по накладной\" = 5"), U("  Grouping \"Примечание к накладной\""),
      U("    EditableText \"Примечание к накладной\" = С базы"), U("  Button \"Все ОК!\""), U("  Button \"Ну уж НЕТ\""),
      U("  CheckBox \"Применить для всего списка\"")}},
    {"InvoiceReport",
     [](Windows& test) { return ByKey(test, Qt::Key_R); },
     {U("Dialog \"Накладная П-1\""), U("  Grouping \"Примечание к накладной:\""),
      U("    EditableText \"Примечание к накладной:\" = С базы"), U("    Table \"Накладная П-1\" 2x3"),
      U("    Button \"Закрыть\"")}},
    {"DayReport",
     [](Windows& test) { return ByKey(test, Qt::Key_H); },
     {U("Dialog \"Отчет продаж\""), U("  Grouping \"Отчет по продажам за 1е число:\""),
      U("    Table \"Отчет по продажам за 1е число:\" 2x3"), U("  Button \"Закрыть\"")}},
    {"ReceiptNote",
     [](Windows& test) {
         // Read from the form itself, so the case does not depend on the note window becoming the
         // active one.
         apptest::PressKey(Qt::Key_O);
         return Tree(Accessible(test.app.FPrimName.get()));
     },
     {U("Client \"Примечание к накл.поступления\""), U("  StaticText \"Примечание к накл.поступления\""),
      U("  EditableText \"Примечание к накл.поступления\" = С базы")}},
    {"ExitQuestion",
     [](Windows& test) { return test.TreeOfModal([&test] { test.app.Form1->menus->N48->trigger(); }); },
     {U("Dialog \"Вы действительно хотите выйти из программы ЗЕМБ ?\""), U("  Button \"Стопудово!\""),
      U("  Button \"Не совсем\"")}},
    {"Message",
     [](Windows& test) {
         // Column 2 stands for day 2, on which nothing was sold, so the key that opens the report
         // in the DayReport case brings the message instead.
         test.app.Form1->SProdagi->SetCol(2);
         return ByKey(test, Qt::Key_H);
     },
     {U("AlertMessage \"Мирвал\" = За 2е число продаж не найдено!"),
      U("  StaticText \"За 2е число продаж не найдено!\""), U("    Button \"OK\"")}},
    {"About",
     [](Windows& test) { return test.TreeOfModal([&test] { test.app.Form1->menus->NHelp->trigger(); }); },
     {U("Dialog \"FHelp\""), U("  EditableText \"\" = Привет всем! :-)")}},
    {"Splash",
     [](Windows& test) {
         // Shown by hand for the reading and hidden again. The tree is a copy in text, so it
         // outlasts the hiding.
         test.app.ZEMBv2->show();
         QStringList tree = Tree(Accessible(test.app.ZEMBv2.get()));
         test.app.ZEMBv2->hide();
         return tree;
     },
     {U("Client \"\""), U("    StaticText \"Мирвал: учёт товара, 2002\"")}},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time, beside the one the fixture already has.
class EveryWindow : public Windows, public testing::WithParamInterface<WindowCase> {};

TEST_P(EveryWindow, ReadsAsOnTheScreen) {
    const QStringList tree = GetParam().read(*this);
    // The comparison follows the order of the expected lines, so moving an element in a window can
    // fail a case although nothing was renamed.
    EXPECT_TRUE(uitest::HoldsInOrder(tree, GetParam().expected));
}

// Each row becomes a test of its own, with its own fixture object and SetUp.
INSTANTIATE_TEST_SUITE_P(All, EveryWindow, testing::ValuesIn(kWindows), CaseName());

} // namespace
