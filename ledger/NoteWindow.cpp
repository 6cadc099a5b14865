#include "ledger/NoteWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int kMargin = 4;
constexpr int kCaptionHeight = 16;
// The screen the note windows' places were chosen on.
constexpr QSize kDesignScreen(800, 600);

} // namespace

NoteWindow::NoteWindow(const char* formName, const char* caption, int left, int top) {
    setObjectName(formName);
    // Every flag is set here: changing the flags of a shown window hides it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QString::fromUtf8(caption));
    setGeometry(left, top, 289, 86);
    designed_ = QPoint(left, top);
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
    // An ignored close event leaves the window shown. Hiding it with setVisible sends no close
    // event, so the note commands still work.
    event->ignore();
}

void NoteWindow::Follow(QWidget* mainWindow) {
    if (mainWindow_ != nullptr) {
        mainWindow_->removeEventFilter(this);
    }
    mainWindow_ = mainWindow;
    offset_.reset();
    if (mainWindow_ != nullptr) {
        mainWindow_->installEventFilter(this);
    }
}

void NoteWindow::Place() {
    if (mainWindow_ == nullptr) {
        return;
    }
    const QRect frame = mainWindow_->frameGeometry();
    if (!offset_) {
        // Where the main window's frame stood, centred on the screen the places were chosen on.
        const QPoint centred((kDesignScreen.width() - frame.width()) / 2,
                             (kDesignScreen.height() - frame.height()) / 2);
        offset_ = designed_ - centred;
    }
    QRect wanted(frame.topLeft() + *offset_, frameGeometry().size());
    if (const QScreen* screen = mainWindow_->screen()) {
        // Inside the screen, but for a quarter of it past the right or bottom edge: on the screen the places
        // were chosen on, the dispatches' note stands a little past the right one, its caption in reach.
        const QRect room = screen->availableGeometry();
        const int right = std::max(room.left(), room.right() + 1 - wanted.width() * 3 / 4);
        const int bottom = std::max(room.top(), room.bottom() + 1 - wanted.height() * 3 / 4);
        wanted.moveTopLeft(
            QPoint(std::clamp(wanted.left(), room.left(), right), std::clamp(wanted.top(), room.top(), bottom)));
    }
    // A move the window system reports after this one may still tell of an earlier place; only a drag
    // of the user's gives the window a new place beside the main window.
    userMoving_ = false;
    move(wanted.topLeft());
}

void NoteWindow::showEvent(QShowEvent* event) {
    Place();
    QWidget::showEvent(event);
}

void NoteWindow::moveEvent(QMoveEvent* event) {
    // A move the user made keeps its place beside the main window from now on.
    if (userMoving_ && isVisible() && mainWindow_ != nullptr && offset_) {
        offset_ = frameGeometry().topLeft() - mainWindow_->frameGeometry().topLeft();
    }
    QWidget::moveEvent(event);
}

bool NoteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainWindow_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible()) {
        Place();
        return false;
    }
    if (watched == caption_ && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton && windowHandle() != nullptr) {
            userMoving_ = true;
            windowHandle()->startSystemMove();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A corner gives two edges, the inside none. At 289 by 86, the point (287, 84) is past 285 and 82,
// so it gives right and bottom.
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
        userMoving_ = true;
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
        // Top left and bottom right share the diagonal that falls from left to right; the other
        // two corners take the rising one.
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
