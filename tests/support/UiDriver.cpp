/*
 * Lets a test answer modal dialogs, which block the code that opens them. A test queues a step
 * before it opens a dialog; a timer then polls every 5 ms from inside the dialog's own event loop
 * and hands the active modal window to the front step, which clicks or types in it. The queued
 * steps, the dialog last answered and the stack of message logs are shared by the whole process,
 * so a step left over from one test would meet the next test's dialog. A message box goes to the
 * log on top of the stack when there is one that records, otherwise to a step.
 */
#include "UiDriver.h"

#include "toolkit/Messages.h"
#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <vector>

#include <gtest/gtest.h>

namespace uitest {

namespace {

struct PendingStep {
    std::function<void(QWidget*)> step;
};

// Steps that have not run yet, in the order they were queued; polling goes on while there are
// some.
std::deque<PendingStep>& Steps() {
    static std::deque<PendingStep> steps;
    return steps;
}

// The dialog given to the latest step, so that one still open afterwards is not handed to the next
// step as well. The QPointer turns null when the dialog is destroyed, so a later dialog at the
// same address still counts as new.
QPointer<QWidget>& LastAnswered() {
    static QPointer<QWidget> last;
    return last;
}

// The program reuses its dialogs: once the dialog last answered hides, its next showing is a
// new one to answer.
class HideWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched == LastAnswered().data()) {
            LastAnswered() = nullptr;
        }
        // False lets the event go on to the dialog; the watcher only looks.
        return false;
    }
};

HideWatcher& Watcher() {
    static HideWatcher watcher;
    return watcher;
}

// While a MessageLog lives, message boxes are its own and no step is given one. Logs nest: the one made last
// records until it goes, then the one before it again. A null entry stands for a MessageBoxesUnlogged.
std::vector<QStringList*>& MessageLogs() {
    static std::vector<QStringList*> logs;
    return logs;
}

// A null entry on top gives false, so under a MessageBoxesUnlogged a message box goes to a step
// like any other dialog.
bool BelongsToMessageLog(QWidget* modal) {
    return !MessageLogs().empty() && MessageLogs().back() != nullptr && qobject_cast<QMessageBox*>(modal) != nullptr;
}

// Clicks OK on the message box once it has opened.
void CloseMessageBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // While the active modal window is not a message box, looks again 5 ms later.
    if (box == nullptr) {
        QTimer::singleShot(5, CloseMessageBox);
        return;
    }
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
}

void ObserveMessages() {
    toolkit::SetMessageObserver([](const QString& text) {
        // The top log is looked up at each message, so the same observer serves logs that nest.
        // The stack is not empty here: Forget removes the observer together with the last entry.
        QStringList* log = MessageLogs().back();
        if (log == nullptr) {
            return;
        }
        *log << text;
        // The box is not open yet; answer it once it is.
        QTimer::singleShot(0, CloseMessageBox);
    });
}

void Forget(QStringList* log) {
    auto& logs = MessageLogs();
    // Searches from the back, since null may be on the stack several times and the innermost must
    // go. base() points one past the element found: in {A, null, B, null} a search for null
    // matches index 3, base() gives 4, and 4 - 1 erases index 3. The entry has to be on the stack,
    // which the constructors see to.
    logs.erase(std::find(logs.rbegin(), logs.rend(), log).base() - 1);
    if (logs.empty()) {
        toolkit::SetMessageObserver({});
    }
}

// Polls for a modal dialog that has not been answered yet and gives it to the first step.
void Poll() {
    if (Steps().empty()) {
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->isVisible() && modal != LastAnswered().data() && !BelongsToMessageLog(modal)) {
        // Set before the step runs: a step that closes the dialog makes it hide, and HideWatcher
        // must find it here to clear it. Set afterwards, the next showing of the same dialog would
        // be skipped.
        LastAnswered() = modal;
        // A reused dialog comes here once per answer; Qt does not install the same filter twice on
        // one object.
        modal->installEventFilter(&Watcher());
        // Taken off the queue before it runs, so that inside the step the queue holds only what
        // comes after it.
        auto step = std::move(Steps().front().step);
        Steps().pop_front();
        step(modal);
    }
    if (!Steps().empty()) {
        QTimer::singleShot(5, Poll);
    }
}

// Both texts of a comparison pass through here, so "&OK" matches "OK".
QString Plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

} // namespace

MessageLog::MessageLog() {
    // The stack keeps the address of this object's list, so the log has to stay where it is until
    // its destructor takes the entry off.
    MessageLogs().push_back(&texts);
    ObserveMessages();
}

MessageLog::~MessageLog() {
    Forget(&texts);
}

MessageBoxesUnlogged::MessageBoxesUnlogged() {
    MessageLogs().push_back(nullptr);
    ObserveMessages();
}

MessageBoxesUnlogged::~MessageBoxesUnlogged() {
    Forget(nullptr);
}

BoxNoteLog::BoxNoteLog() {
    // The observer captures this, so the destructor must remove it before the lists go.
    toolkit::SetBoxNoteObserver([this](const QWidget& box, const QString& text) {
        texts << text;
        boxes << &box;
    });
}

BoxNoteLog::~BoxNoteLog() {
    toolkit::SetBoxNoteObserver({});
}

void WhenModal(std::function<void(QWidget*)> step) {
    const bool idle = Steps().empty();
    Steps().push_back({std::move(step)});
    // Only a step that finds the queue empty starts the timer; otherwise Poll is rescheduling
    // itself already. Clearing LastAnswered lets a dialog that is still open be answered again.
    if (idle) {
        LastAnswered() = nullptr;
        QTimer::singleShot(0, Poll);
    }
}

bool AllModalStepsRan() {
    return Steps().empty();
}

void ClearModalSteps() {
    Steps().clear();
}

QAbstractButton* FindButton(QWidget* root, const QString& text) {
    const auto buttons = root->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        if (button->isVisible() && Plain(button->text()) == Plain(text)) {
            return button;
        }
    }
    return nullptr;
}

void ClickButton(QWidget* root, const QString& text) {
    QAbstractButton* button = FindButton(root, text);
    if (button == nullptr) {
        ADD_FAILURE() << "no button " << text.toStdString() << " in " << root->objectName().toStdString();
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

void AnswerFileDialog(const QString& path) {
    WhenModal([path](QWidget* dialog) {
        auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
        if (fileDialog == nullptr) {
            ADD_FAILURE() << "expected a file dialog, got " << dialog->metaObject()->className();
            // Closing the unexpected dialog lets the code that opened it go on after the failure
            // instead of waiting.
            dialog->close();
            return;
        }
        auto* nameBox = fileDialog->findChild<QLineEdit*>("fileNameEdit");
        if (nameBox == nullptr) {
            ADD_FAILURE() << "file dialog has no name box";
            fileDialog->reject();
            return;
        }
        // Keys reach the dialog's default button only while the dialog is the active window.
        QApplication::setActiveWindow(fileDialog);
        if (!WaitFor([fileDialog] { return QApplication::activeWindow() == fileDialog; })) {
            ADD_FAILURE() << "file dialog never became active";
        }
        nameBox->setFocus();
        nameBox->clear();
        TypeText(nameBox, path);
        QTest::keyClick(nameBox, Qt::Key_Return);
    });
}

void CancelFileDialog() {
    WhenModal([](QWidget* dialog) {
        auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox");
        if (box != nullptr && box->button(QDialogButtonBox::Cancel) != nullptr) {
            QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        } else {
            dialog->close();
        }
    });
}

void TypeText(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text[i]);
        // A character outside the basic plane is two units, as U+1F600 is D83D DE00; both go in
        // one key event, with Key_unknown as the key.
        if (text[i].isHighSurrogate() && i + 1 < text.size()) {
            character += text[++i];
        }
        // Letters carry their upper-case code as the key, as a real keyboard reports them.
        const QChar first = character[0];
        // "ф" (U+0444) is sent with key 0x0424, the code of "Ф", and "a" with 0x41, which is
        // Qt::Key_A; the text itself keeps its case.
        const auto key = character.size() == 1 && first.isPrint() ? static_cast<Qt::Key>(first.toUpper().unicode())
                                                                  : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, character, Qt::NoModifier);
    }
}

namespace {

// The widget under a point of the grid (its cells, its fixed-cell headers) and the point in it.
std::pair<QWidget*, QPoint> CellTarget(StringGrid& grid, int col, int row) {
    const QRect rect = grid.CellRect(col, row);
    if (rect.isEmpty()) {
        ADD_FAILURE() << "no cell " << col << "," << row << " in " << grid.objectName().toStdString();
        return {&grid, QPoint()};
    }
    const QPoint point = rect.center();
    QWidget* target = grid.childAt(point);
    // No child covers the point, so the grid itself takes the click.
    if (target == nullptr) {
        target = &grid;
    }
    return {target, target->mapFrom(&grid, point)};
}

} // namespace

void ClickCell(StringGrid& grid, int col, int row, Qt::MouseButton button) {
    const auto [target, point] = CellTarget(grid, col, row);
    QTest::mouseClick(target, button, {}, point);
}

void DoubleClickCell(StringGrid& grid, int col, int row) {
    const auto [target, point] = CellTarget(grid, col, row);
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    QTest::mouseDClick(target, Qt::LeftButton, {}, point);
}

void CloseByCloseBox(QWidget* window) {
    // Closing the native window delivers the same close event the title bar's close box does.
    if (QWindow* handle = window->windowHandle()) {
        handle->close();
    } else {
        window->close();
    }
}

void AnswerWith(QWidget* dialog, Answer answer) {
    switch (answer) {
    case Answer::Confirm:
        ClickButton(dialog, QString::fromUtf8("Стопудово!"));
        break;
    case Answer::Decline:
        ClickButton(dialog, QString::fromUtf8("Не совсем"));
        break;
    case Answer::CloseBox:
        CloseByCloseBox(dialog);
        break;
    case Answer::Enter:
        ASSERT_TRUE(WaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
        // Sent to the native window rather than to a widget, so Qt passes the key to whatever has
        // the focus.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        break;
    }
}

void ExpectNoDialogLeftOpen() {
    // Lets events already on their way run first, so a dialog that is just closing is not
    // reported.
    QApplication::processEvents();
    if (!AllModalStepsRan()) {
        ADD_FAILURE() << "a step waited for a dialog that never opened";
        ClearModalSteps();
    }
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        const bool dialog = qobject_cast<QDialog*>(window) != nullptr || window->isModal();
        const bool modeless = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (window->isVisible() && dialog && !modeless) {
            ADD_FAILURE() << "left open: " << window->metaObject()->className() << " "
                          << window->objectName().toStdString() << " \"" << window->windowTitle().toStdString() << "\"";
            window->close();
        }
    }
}

bool WaitFor(const std::function<bool()>& condition, int ms) {
    QDeadlineTimer deadline(ms);
    // The condition is checked before the deadline, so one that already holds gives true even when
    // ms is 0.
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace uitest
