#include "UiDriver.h"

#include "toolkit/Messages.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <deque>

#include <gtest/gtest.h>

namespace uitest {

namespace {

struct PendingStep {
    std::function<void(QWidget*)> step;
};

std::deque<PendingStep>& Steps() {
    static std::deque<PendingStep> steps;
    return steps;
}

QPointer<QWidget>& LastAnswered() {
    static QPointer<QWidget> last;
    return last;
}

// Polls for a modal dialog that has not been answered yet and gives it to the first step.
void Poll() {
    if (Steps().empty()) {
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->isVisible() && modal != LastAnswered().data()) {
        LastAnswered() = modal;
        auto step = std::move(Steps().front().step);
        Steps().pop_front();
        step(modal);
    }
    if (!Steps().empty()) {
        QTimer::singleShot(5, Poll);
    }
}

// Clicks OK on the message box once it has opened.
void CloseMessageBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
        QTimer::singleShot(5, CloseMessageBox);
        return;
    }
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
}

QString Plain(QString text) { return text.remove(QLatin1Char('&')); }

} // namespace

MessageLog::MessageLog() {
    toolkit::SetMessageObserver([this](const QString& text) {
        texts << text;
        // The box is not open yet; answer it once it is.
        QTimer::singleShot(0, CloseMessageBox);
    });
}

MessageLog::~MessageLog() { toolkit::SetMessageObserver({}); }

void WhenModal(std::function<void(QWidget*)> step) {
    const bool idle = Steps().empty();
    Steps().push_back({std::move(step)});
    if (idle) {
        LastAnswered() = nullptr;
        QTimer::singleShot(0, Poll);
    }
}

bool AllModalStepsRan() { return Steps().empty(); }

void ClearModalSteps() { Steps().clear(); }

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
            dialog->close();
            return;
        }
        auto* nameBox = fileDialog->findChild<QLineEdit*>("fileNameEdit");
        if (nameBox == nullptr) {
            ADD_FAILURE() << "file dialog has no name box";
            fileDialog->reject();
            return;
        }
        // Keys reach the dialog only once it is the active window; before that Enter is lost.
        if (!WaitFor([fileDialog] { return QApplication::activeWindow() == fileDialog; })) {
            ADD_FAILURE() << "file dialog never became active";
        }
        nameBox->setFocus();
        nameBox->clear();
        QTest::keyClicks(nameBox, path);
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

bool WaitFor(const std::function<bool()>& condition, int ms) {
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace uitest
