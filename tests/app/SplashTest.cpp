// The splash window: its picture, its one tick, and that closing it, not hiding it, ends the program.
#include "MainWindowDriver.h"
#include "app/JpegPicture.h"
#include "app/MirvalApp.h"
#include "app/TFExit.h"
#include "app/TForm1.h"
#include "app/TZEMBv2.h"
#include "support/ProgramTest.h"
#include "support/TestCases.h"
#include "support/UiDriver.h"
#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QByteArray BuiltInPicture() {
    QFile file(":/app/ZEMBv2.jpg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Splash : public apptest::ProgramTest {};

TEST_F(Splash, ShowsCentredWithItsPictureAndTimer) {
    TZEMBv2& splash = *app.ZEMBv2;
    app.Start();

    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash.size(), QSize(240, 308));
    EXPECT_LE((splash.geometry().center() - splash.screen()->availableGeometry().center()).manhattanLength(), 2);
    EXPECT_EQ(splash.Image1->geometry(), QRect(6, 6, 194, 229));
    EXPECT_EQ(splash.Image1->mapTo(&splash, QPoint(0, 0)), QPoint(24, 14));
    EXPECT_FALSE(splash.Image1->pixmap().isNull());
    EXPECT_TRUE(splash.Panel3->font().bold());
    EXPECT_EQ(splash.Panel3->geometry(), QRect(8, 256, 225, 41));
    EXPECT_TRUE(splash.Timer1->isActive());
    EXPECT_TRUE(splash.Timer1->isSingleShot());
    EXPECT_EQ(splash.Timer1->interval(), 2000);
}

// The icon is built into the program, so the windows show it before the program is installed too.
TEST_F(Splash, WindowsCarryTheProgramIconInEverySize) {
    app.Start();
    const QIcon icon = app.Form1->windowIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    for (int size : {16, 32, 48, 64}) {
        EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size)) << size;
    }
}

struct PictureCase {
    const char* name;
    bool spoilPicture;
    // Only one run waits the splash's real two seconds.
    bool realDelay;
};

class SplashTick : public Splash, public testing::WithParamInterface<PictureCase> {};

// Under the real message loop: after the tick the program goes on, with the user in the search box.
TEST_P(SplashTick, HidesTheSplashForGoodAndLeavesTheFocusInTheSearchBox) {
    TZEMBv2& splash = *app.ZEMBv2;
    if (GetParam().spoilPicture) {
        EXPECT_FALSE(splash.LoadPicture("not a picture at all"));
        EXPECT_TRUE(splash.Image1->pixmap().isNull());
    }
    // The focus returns to the search box whichever control of the main window had it before.
    ASSERT_TRUE(apptest::ActivateMainWindow(app));
    ASSERT_TRUE(apptest::FocusOn(app.Form1->SSpisok));
    apptest::EventCounter closes(&splash, QEvent::Close);
    bool hiddenAfterTick = false;
    splash.Timer1->callOnTimeout([&] { hiddenAfterTick = !splash.isVisible(); });
    if (!GetParam().realDelay) {
        ShortenSplash();
    }

    const int exitCode = apptest::RunMessageLoop([&] { app.Start(); }, splash.Timer1->interval() + 600);

    EXPECT_EQ(exitCode, apptest::kStillRunning) << "hiding the splash ended the program";
    EXPECT_TRUE(hiddenAfterTick);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.Timer1->isActive());
    EXPECT_EQ(closes.count, 0);
    EXPECT_EQ(QApplication::activeWindow(), app.Form1.get());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(app.Form1->EPoisk));
}

INSTANTIATE_TEST_SUITE_P(All, SplashTick,
                         testing::Values(PictureCase{"WithItsPicture", false, true},
                                         PictureCase{"WithABadPicture", true, false}),
                         CaseName());

struct ClosingCase {
    const char* name;
    bool afterTheTick;
};

class ClosingSplash : public Splash, public testing::WithParamInterface<ClosingCase> {};

// Showing or hidden for good (its screen window gone by then), the splash still stands for the program.
TEST_P(ClosingSplash, EndsTheProgramWithoutAQuestion) {
    apptest::EventCounter questions(app.FExit.get(), QEvent::Show);

    const int exitCode = apptest::RunMessageLoop(
        [&] {
            app.Start();
            if (GetParam().afterTheTick) {
                app.ZEMBv2->Timer1Timer();
            }
            app.ZEMBv2->close();
        },
        3000);

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(questions.count, 0);
}

INSTANTIATE_TEST_SUITE_P(All, ClosingSplash,
                         testing::Values(ClosingCase{"WhileItShows", false}, ClosingCase{"AfterTheTick", true}),
                         CaseName());

struct JpegCase {
    const char* name;
    std::function<QByteArray(const QByteArray& good)> bytes;
    bool decodes;
};

class Jpeg : public Splash, public testing::WithParamInterface<JpegCase> {};

TEST_P(Jpeg, DecodesOnlyWhatIsAPicture) {
    const QByteArray good = BuiltInPicture();
    ASSERT_FALSE(good.isEmpty());

    const QImage image = DecodeJpeg(GetParam().bytes(good));

    EXPECT_EQ(!image.isNull(), GetParam().decodes);
    if (GetParam().decodes) {
        EXPECT_EQ(image.size(), QSize(194, 229));
    }
}

QByteArray Flipped(QByteArray bytes, qsizetype from) {
    for (qsizetype i = from; i < bytes.size(); i += 7) {
        bytes[i] = static_cast<char>(~bytes[i]);
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    All, Jpeg,
    testing::Values(
        JpegCase{"BuiltIn", [](const QByteArray& good) { return good; }, true},
        JpegCase{"Empty", [](const QByteArray&) { return QByteArray(); }, false},
        JpegCase{"NotAJpeg", [](const QByteArray&) { return QByteArray(600, 'x'); }, false},
        JpegCase{"PngSignature", [](const QByteArray&) { return QByteArray("\x89PNG\r\n\x1a\n", 8); }, false},
        JpegCase{"CutInTheHeader", [](const QByteArray& good) { return good.left(120); }, false},
        JpegCase{"StartMarkerOnly", [](const QByteArray& good) { return good.left(2); }, false},
        JpegCase{"HeadersSpoilt", [](const QByteArray& good) { return Flipped(good, 2); }, false},
        // What arrived of the scan shows; libjpeg greys out the rest.
        JpegCase{"CutInTheScan", [](const QByteArray& good) { return good.left(good.size() * 3 / 4); }, true}),
    CaseName());

TEST_F(Splash, PictureDecodesToItsOwnColours) {
    const QImage image = DecodeJpeg(BuiltInPicture());
    ASSERT_FALSE(image.isNull());
    // Dark blue at the top and the sun's yellow: red and blue are not swapped.
    const QColor top = image.pixelColor(2, 2);
    EXPECT_LT(top.red(), 60);
    EXPECT_GT(top.blue(), 80);
    const QColor sun = image.pixelColor(140, 52);
    EXPECT_GT(sun.red(), 200);
    EXPECT_LT(sun.blue(), 150);
}

} // namespace
