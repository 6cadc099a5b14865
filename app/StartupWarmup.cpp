#include "app/StartupWarmup.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <QImageReader>

#include <fontconfig/fontconfig.h>
#include <sched.h>

#include <utility>

void LeaveCpu(int cpu) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (cpu < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 || !CPU_ISSET(cpu, &allowed) ||
        CPU_COUNT(&allowed) < 2) {
        return;
    }
    CPU_CLR(cpu, &allowed);
    sched_setaffinity(0, sizeof allowed, &allowed);
}

std::jthread StartBeside(std::function<void()> work) {
    // A new thread starts on its maker's CPU, and the system may leave both there for milliseconds, taking turns
    // (seen: the font configuration thread and QApplication sharing one CPU for most of QApplication's start).
    const int cpu = sched_getcpu();
    return std::jthread([cpu, work = std::move(work)] {
        LeaveCpu(cpu);
        work();
    });
}

std::jthread WarmUpFonts() {
    return StartBeside([] { FcInit(); });
}

std::jthread WarmUpApplication() {
    return StartBeside([] {
        QFontDatabase::families();
        // Qt keeps the plugins it loaded and moves each to the main thread when it is used there.
        QImageReader::supportedImageFormats();
    });
}

std::jthread WarmUpSessionBus() {
    return StartBeside([] { QDBusConnection::sessionBus(); });
}
