#include "app/CommandLine.h"
#include "app/CommandLinePrint.h"
#include "app/MirvalApp.h"
#include "app/StartupWarmup.h"
#include "changes/RecoveryStore.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

namespace {

QStringList Arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
    // Help, version, export and the PDF open no window, so they need no display either.
    const QStringList arguments = Arguments(argc, argv);
    if (!NeedsWindow(arguments)) {
        if (NeedsFonts(arguments)) {
            // Fonts come with a GUI application, which the offscreen platform gives without a display.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication application(argc, argv);
            ConfigureProcess();
            return RunCommandLine(ParseCommandLine(QCoreApplication::arguments()));
        }
        QCoreApplication application(argc, argv);
        ConfigureProcess();
        return RunWithoutWindow(ParseCommandLine(QCoreApplication::arguments()));
    }
    std::jthread fonts = WarmUpFonts();
    QApplication application(argc, argv);
    const std::jthread bus = WarmUpSessionBus();
    fonts.join();
    const std::jthread warmup = WarmUpApplication();
    ConfigureApplication();
    // Qt has taken its own options out by now.
    const CommandLine line = ParseCommandLine(QApplication::arguments());
    if (line.action != CommandLine::Action::Run) {
        return RunCommandLine(line);
    }
    MirvalApp app;
    app.KeepRecovery(RecoveryFolder());
    app.Start(line.path);
    return QApplication::exec();
}
