#include "toolkit/Messages.h"

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>

#include <utility>

namespace toolkit {

namespace {
MessageObserver& Observer() {
    static MessageObserver observer;
    return observer;
}
} // namespace

void SetMessageObserver(MessageObserver observer) {
    Observer() = std::move(observer);
}

void ShowMessage(const QString& text) {
    if (Observer()) {
        Observer()(text);
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName("MessageBox");
    // Messages may carry a name or a path; they are never read as markup.
    box.setTextFormat(Qt::PlainText);
    // A short text would make the box too narrow for the window manager to show its title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(TitleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    KeepAboveStayOnTopWindows(box);
    const ActivationReturn activation;
    box.exec();
}

void ShowMessage(const char* utf8) {
    ShowMessage(QString::fromUtf8(utf8));
}

} // namespace toolkit
