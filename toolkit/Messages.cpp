#include "toolkit/Messages.h"

#include "toolkit/Controls.h"
#include "toolkit/Form.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QMessageBox>
#include <QToolTip>

#include <utility>

namespace toolkit {

namespace {
MessageObserver& Observer() {
    static MessageObserver observer;
    return observer;
}

BoxNoteObserver& NoteObserver() {
    static BoxNoteObserver observer;
    return observer;
}

// Takes a box's note away at the next key pressed in it. (A tool tip goes at most key presses by itself, but
// not, for one, while a modifier is held down for the next paste.)
class NoteGoesAtNextKey : public QObject {
public:
    explicit NoteGoesAtNextKey(QObject* box) : QObject(box) { box->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut) {
            QToolTip::hideText();
            deleteLater();
        }
        return false;
    }
};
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

void SetBoxNoteObserver(BoxNoteObserver observer) {
    NoteObserver() = std::move(observer);
}

void ShowAtBox(QWidget& box, const QString& text) {
    if (NoteObserver()) {
        NoteObserver()(box, text);
    }
    QApplication::beep();
    // Just under the box, where the eye already is.
    QToolTip::showText(box.mapToGlobal(QPoint(0, box.height())), text, &box);
    new NoteGoesAtNextKey(&box);
}

} // namespace toolkit
