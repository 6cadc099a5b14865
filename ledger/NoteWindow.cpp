#include "ledger/NoteWindow.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

QPlainTextEdit* BuildNoteWindow(QWidget& window, const char* formName, const char* caption, int left, int top) {
    window.setObjectName(formName);
    // A tool window that stays on top, with a title but no buttons at all.
    window.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(QString::fromUtf8(caption));
    window.setGeometry(left, top, 289, 86);

    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* memo = new QPlainTextEdit(&window);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::Box);
    memo->setFrameShadow(QFrame::Plain);
    memo->viewport()->setCursor(Qt::ForbiddenCursor);
    memo->setCursor(Qt::ForbiddenCursor);
    layout->addWidget(memo);
    return memo;
}
