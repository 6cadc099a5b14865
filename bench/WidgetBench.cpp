/*
 * Hands RunBenchmarks a wrapper whose QApplication lives on the stack until run() returns.
 */
#include "bench/WidgetBench.h"

#include "app/MirvalApp.h"

#include <QApplication>

int RunWidgetBenchmarks(int argc, char* argv[], std::span<const BenchRatio> ratios) {
    return RunBenchmarks(argc, argv, ratios, [](int& args, char* values[], const std::function<void()>& run) {
        // Set before the QApplication, whose constructor picks the platform plugin from it.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(args, values);
        ConfigureApplication();
        run();
    });
}
