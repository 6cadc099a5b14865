// Start-up's side threads: the font configuration, the font database and the image plugins are made ready beside
// the building of the windows, which come out as without them. A test binary of its own, so that nothing has
// measured text or read a picture before.
#include "support/UiDriver.h"

#include "app/MirvalApp.h"
#include "app/StartupWarmup.h"
#include "app/TForm1.h"
#include "app/TZEMBv2.h"

#include <QApplication>
#include <QFontInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class StartupWarmupTest : public uitest::WindowTest {};

TEST_F(StartupWarmupTest, WindowsBuiltBesideItGetTheirFontAndPictures) {
    WarmUpFonts().join();
    const std::jthread warmup = WarmUpApplication();
    MirvalApp app;
    app.Start();

    EXPECT_EQ(QFontInfo(app.Form1->EPoisk->font()).family(), QString("Liberation Sans"));
    EXPECT_EQ(QFontInfo(app.ZEMBv2->Panel3->font()).family(), QString("Liberation Sans"));
    EXPECT_TRUE(QFontInfo(app.ZEMBv2->Panel3->font()).bold());
    EXPECT_FALSE(app.Form1->BOpen->icon().pixmap(16).isNull());
    EXPECT_FALSE(app.ZEMBv2->Image1->pixmap().isNull());
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("png"));
}

} // namespace
