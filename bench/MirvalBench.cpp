// The program as app/main.cpp starts it, with options for measuring it from outside (bench/startup.sh):
//   --open FILE [--times N]
//                         opens FILE N times (once by default) through the real open dialog once the main window
//                         shows, printing the resident memory after each open, then "ready"
//   --tell-open-button    prints "open_button_x=X open_button_y=Y", the open button's middle in the main window's
//                         coordinates, once the event loop runs (for bench_openwait, which clicks it)
//   --quit-after MS       ends the program MS ms after its event loop started (for profiling the start-up)
//   --phases              prints how long each step of start-up took, from $BENCH_STARTED_MS (the monotonic clock
//                         in ms when the process was started) or from main, and the main thread's CPU time in it
#include "app/MirvalApp.h"
#include "app/StartupWarmup.h"
#include "app/TForm1.h"
#include "changes/RecoveryStore.h"
#include "listfile/FileCommands.h"
#include "toolkit/FileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QToolButton>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The main thread's time on the CPU since it started.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Prints the time since the last step and since the process started, and the main thread's time on the CPU
// in that step: where the two differ, the main thread waited (or the machine was busy).
class Phases {
public:
    explicit Phases(bool on) : on_(on) {
        const char* started = std::getenv("BENCH_STARTED_MS");
        start_ = started != nullptr ? std::atof(started) : NowMs();
        last_ = start_;
    }
    void Step(const char* what) {
        if (!on_) {
            return;
        }
        const double now = NowMs();
        const double cpu = ThreadCpuMs();
        std::printf("phase %-34s %7.1f ms  (at %7.1f ms)  cpu %6.1f ms\n", what, now - last_, now - start_,
                    cpu - lastCpu_);
        std::fflush(stdout);
        last_ = now;
        lastCpu_ = cpu;
    }

private:
    bool on_;
    double start_;
    double last_;
    double lastCpu_ = 0;
};

long StatusField(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::atol(line.c_str() + std::strlen(field));
        }
    }
    return -1;
}

// Opens the file through the open dialog as a user does: the dialog shows, the name is chosen, the dialog accepted.
void OpenThroughDialog(TForm1& form, const QString& path) {
    QTimer::singleShot(0, &form, [&form, path] {
        QFileDialog& dialog = form.OpenFile->Dialog();
        dialog.selectFile(path);
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    form.files->BOpenClick();
}

} // namespace

int main(int argc, char* argv[]) {
    QString openPath;
    int times = 1;
    bool phasesOn = false;
    bool tellOpenButton = false;
    int quitAfterMs = -1;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--open" && a + 1 < argc) {
            openPath = QString::fromLocal8Bit(argv[++a]);
        } else if (arg == "--times" && a + 1 < argc) {
            times = std::atoi(argv[++a]);
        } else if (arg == "--quit-after" && a + 1 < argc) {
            quitAfterMs = std::atoi(argv[++a]);
        } else if (arg == "--phases") {
            phasesOn = true;
        } else if (arg == "--tell-open-button") {
            tellOpenButton = true;
        }
    }
    Phases phases(phasesOn);
    phases.Step("process start to main");
    std::jthread fonts = WarmUpFonts();
    QApplication application(argc, argv);
    const std::jthread bus = WarmUpSessionBus();
    phases.Step("QApplication");
    fonts.join();
    const std::jthread warmup = WarmUpApplication();
    phases.Step("font configuration read");
    ConfigureApplication();
    phases.Step("ConfigureApplication");
    MirvalApp app;
    app.KeepRecovery(RecoveryFolder());
    phases.Step("MirvalApp (tables and windows)");
    app.Start();
    phases.Step("Start");
    QTimer::singleShot(0, [&] {
        phases.Step("event loop reached");
        if (quitAfterMs >= 0) {
            QTimer::singleShot(quitAfterMs, [] { QApplication::exit(0); });
        }
        if (tellOpenButton) {
            const QPoint middle = app.Form1->BOpen->mapTo(app.Form1.get(), app.Form1->BOpen->rect().center());
            std::printf("open_button_x=%d open_button_y=%d\n", middle.x(), middle.y());
            std::fflush(stdout);
        }
        if (openPath.isEmpty()) {
            return;
        }
        for (int k = 1; k <= times; ++k) {
            OpenThroughDialog(*app.Form1, openPath);
            QApplication::processEvents();
            std::printf("open %d: rss_kb=%ld hwm_kb=%ld items=%d\n", k, StatusField("VmRSS:"), StatusField("VmHWM:"),
                        app.table.itemCount());
        }
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
