#include "app/StartupWarmup.h"

#include <QFontDatabase>
#include <QImageReader>

#include <fontconfig/fontconfig.h>

std::jthread WarmUpFonts() {
    return std::jthread([] { FcInit(); });
}

std::jthread WarmUpApplication() {
    return std::jthread([] {
        QFontDatabase::families();
        // Qt keeps the plugins it loaded and moves each to the main thread when it is used there.
        QImageReader::supportedImageFormats();
    });
}
