#include "app/TZEMBv2.h"

#include "app/JpegPicture.h"
#include "app/MirvalApp.h"
#include "app/TForm1.h"
#include "toolkit/Controls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

// The resource lives in a static library, so it has to be pulled in by name.
static void InitSplashResource() {
    Q_INIT_RESOURCE(ZEMBv2);
}

namespace {

const QColor kNavy(0x00, 0x00, 0x80);

QFrame* Panel(QWidget* parent, const char* name, QRect geometry, QFrame::Shadow shadow, const QColor& color) {
    QFrame* panel = toolkit::MakePanel(parent, name, geometry, shadow);
    toolkit::Colour(*panel, QPalette::Window, color);
    return panel;
}

} // namespace

TZEMBv2::TZEMBv2(MirvalApp& app) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), app_(app) {
    setObjectName("ZEMBv2");
    setFixedSize(240, 308);

    Panel1 = Panel(this, "Panel1", rect(), QFrame::Sunken, kNavy);
    Panel2 = Panel(Panel1, "Panel2", QRect(18, 8, 206, 241), QFrame::Raised, toolkit::kSilver);
    Image1 = new QLabel(Panel2);
    Image1->setObjectName("Image1");
    Image1->setGeometry(6, 6, 194, 229);
    Image1->setScaledContents(true);

    auto* credit = new QLabel(QString::fromUtf8("Мирвал: учёт товара, 2002"), Panel1);
    credit->setObjectName("Panel3");
    credit->setGeometry(8, 256, 225, 41);
    credit->setAlignment(Qt::AlignCenter);
    credit->setFrameShape(QFrame::Panel);
    credit->setFrameShadow(QFrame::Raised);
    toolkit::Colour(*credit, QPalette::Window, toolkit::kSilver);
    toolkit::MakeBold(*credit);
    Panel3 = credit;

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(2000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

bool TZEMBv2::LoadPicture(QByteArrayView jpeg) {
    pictureLoaded_ = true;
    const QImage image = DecodeJpeg(jpeg);
    Image1->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    return !image.isNull();
}

void TZEMBv2::Start() {
    if (!pictureLoaded_) {
        InitSplashResource();
        QFile picture(QStringLiteral(":/app/ZEMBv2.jpg"));
        if (picture.open(QIODevice::ReadOnly)) {
            LoadPicture(picture.readAll());
        }
    }
    // Centred on the screen, like the main window, so it stands over the main window's middle. The main
    // window's own geometry is no guide here: the window manager may not have placed it yet.
    toolkit::CentreOnScreen(*this);
    show();
    raise();
    activateWindow();
    Timer1->start();
}

void TZEMBv2::Timer1Timer() {
    hide();
    // Hidden for good: its screen window and the picture of it kept for repainting go too. The widgets stay,
    // and closing the splash still ends the program.
    destroy();
    Timer1->stop();
    TForm1& form = *app_.Form1;
    form.show();
    form.raise();
    form.activateWindow();
    // When the splash never took the activation, no new activate event comes to move the focus.
    if (QApplication::activeWindow() == &form) {
        form.FormActivate();
    }
    app_.Running();
}

void TZEMBv2::closeEvent(QCloseEvent* event) {
    event->accept();
    // Not quit(): it closes every window first, and the main window's close query would ask again.
    QCoreApplication::exit(0);
}
