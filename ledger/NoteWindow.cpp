#include "ledger/NoteWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int kMargin = 4;
constexpr int kCaptionHeight = 16;

} // namespace

NoteWindow::NoteWindow(const char* formName, const char* caption, int left, int top) {
    setObjectName(formName);
    // Every flag is set here: changing the flags of a shown window hides it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QString::fromUtf8(caption));
    setGeometry(left, top, 289, 86);
    setMouseTracking(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(2);
    caption_ = new QLabel(windowTitle(), this);
    caption_->setObjectName("Caption");
    caption_->setFixedHeight(kCaptionHeight);
    caption_->setStyleSheet(QStringLiteral("QLabel#Caption { background: #808080; color: #d4d0c8; font-weight: bold; "
                                           "padding-left: 3px; }"));
    caption_->installEventFilter(this);
    layout->addWidget(caption_);

    memo_ = new QPlainTextEdit(this);
    // Read out under the window's caption, as it shows above it.
    memo_->setAccessibleName(windowTitle());
    // The memo's own minimum would make the window taller than 86 pixels.
    memo_->setMinimumSize(1, 1);
    memo_->setReadOnly(true);
    memo_->setFocusPolicy(Qt::NoFocus);
    memo_->setFrameShape(QFrame::Box);
    memo_->setFrameShadow(QFrame::Plain);
    memo_->viewport()->setCursor(Qt::ForbiddenCursor);
    memo_->setCursor(Qt::ForbiddenCursor);
    layout->addWidget(memo_);

    // The frame around the caption and memo, as a window border shows it.
    setStyleSheet(QStringLiteral("NoteWindow#%1 { border: 1px solid #404040; }").arg(QLatin1String(formName)));
    setAttribute(Qt::WA_StyledBackground);
}

void NoteWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

bool NoteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == caption_ && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton && windowHandle() != nullptr) {
            windowHandle()->startSystemMove();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

Qt::Edges NoteWindow::EdgesAt(QPoint point) const {
    Qt::Edges edges;
    if (point.x() < kMargin) {
        edges |= Qt::LeftEdge;
    } else if (point.x() >= width() - kMargin) {
        edges |= Qt::RightEdge;
    }
    if (point.y() < kMargin) {
        edges |= Qt::TopEdge;
    } else if (point.y() >= height() - kMargin) {
        edges |= Qt::BottomEdge;
    }
    return edges;
}

void NoteWindow::mousePressEvent(QMouseEvent* event) {
    const Qt::Edges edges = EdgesAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && edges != Qt::Edges() && windowHandle() != nullptr) {
        windowHandle()->startSystemResize(edges);
        return;
    }
    QWidget::mousePressEvent(event);
}

void NoteWindow::mouseMoveEvent(QMouseEvent* event) {
    const Qt::Edges edges = EdgesAt(event->position().toPoint());
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        const bool falling = edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
        setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    } else if (horizontal) {
        setCursor(Qt::SizeHorCursor);
    } else if (vertical) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}
