#include "app/StartupWarmup.h"

#include <QFontDatabase>
#include <QImageReader>

#include <fontconfig/fontconfig.h>

FontWarmup::FontWarmup() : thread_([] { FcInit(); }) {}

FontWarmup::~FontWarmup() {
    Wait();
}

void FontWarmup::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

ApplicationWarmup::ApplicationWarmup()
    : thread_([] {
          QFontDatabase::families();
          // Qt keeps the plugins it loaded and moves each to the main thread when it is used there.
          QImageReader::supportedImageFormats();
      }) {}

ApplicationWarmup::~ApplicationWarmup() {
    thread_.join();
}
