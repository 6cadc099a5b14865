#include "sales/SalesChartWindow.h"

#include "ledger/GoodsTable.h"
#include "toolkit/Controls.h"
#include "toolkit/TextCodec.h"

#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kClientWidth = 640;
constexpr int kClientHeight = 360;
constexpr int kBarHeight = 33;

} // namespace

SalesChartWindow::SalesChartWindow(const GoodsTable& table, toolkit::PrintRequest print)
    : table_(table), print_(std::move(print)) {
    setObjectName("FSalesChart");
    setWindowTitle(QString::fromUtf8("График продаж"));
    // A tool window that takes no focus, as the note windows: showing it never activates it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::MSWindowsFixedSizeDialogHint);
    // Shown beside the main window, it leaves the keyboard where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kClientWidth, kClientHeight);
    toolkit::Colour(*this, QPalette::Window, Qt::white);

    Chart = new QWidget(this);
    Chart->setObjectName("Chart");
    Chart->setGeometry(8, 8, kClientWidth - 16, kClientHeight - kBarHeight - 16);
    Chart->installEventFilter(this);

    ChWholeList = toolkit::MakeCheckBox(this, "ChWholeList", "Весь список", 8, kClientHeight - kBarHeight + 8);
    ChWholeList->setFocusPolicy(Qt::NoFocus);
    connect(ChWholeList, &QCheckBox::toggled, this, [this] { Refill(); });
    BPrint = toolkit::MakeButton(this, "BPrint", "Печать...",
                                 QRect(kClientWidth - 8 - 120, kClientHeight - kBarHeight + 4, 120, 25));
    BPrint->setFocusPolicy(Qt::NoFocus);
    connect(BPrint, &QPushButton::clicked, this, [this] { BPrintClick(); });
    toolkit::CentreOnScreen(*this);
}

void SalesChartWindow::ShowSales(int index) {
    index_ = index;
    Refill();
}

void SalesChartWindow::Refill() {
    if (ChWholeList->isChecked()) {
        data_ = {QString::fromUtf8("Весь список"), ListSales(table_)};
    } else {
        const zemb& item = table_[index_];
        data_ = {toolkit::FromCp1251(item.name), PositionSales(item)};
    }
    Chart->update();
}

void SalesChartWindow::ShowBeside(QWidget* owner) {
    owner_ = owner;
    show();
    raise();
}

bool SalesChartWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // A window system that activates it all the same (the offscreen one activates every window it shows) gets
    // the activation handed back at once to the window that had the keyboard, and that window's focus as it was:
    // the main window's own activation would put it into the search box.
    if (event->type() == QEvent::WindowActivate && owner_ != nullptr && owner_->isVisible()) {
        ownerFocus_ = owner_->focusWidget();
        owner_->installEventFilter(this);
        QTimer::singleShot(0, owner_.data(), [owner = owner_] {
            if (owner != nullptr) {
                owner->activateWindow();
            }
        });
    }
    return handled;
}

bool SalesChartWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_ && event->type() == QEvent::WindowActivate) {
        owner_->removeEventFilter(this);
        // After the owner's own activation, which runs once this filter has let the event through.
        QTimer::singleShot(0, this, [this] {
            if (ownerFocus_ != nullptr) {
                ownerFocus_->setFocus(Qt::ActiveWindowFocusReason);
            }
        });
        return false;
    }
    if (watched == Chart && event->type() == QEvent::Paint) {
        QPainter painter(Chart);
        painter.fillRect(Chart->rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painted_ = PaintSalesChart(painter, QRectF(Chart->rect()), data_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SalesChartWindow::BPrintClick() {
    if (print_) {
        SalesChartPage page(data_);
        print_(page, QString::fromUtf8("График продаж.pdf"));
    }
}
