#pragma once

#include "bench/BenchSupport.h"

// The main of a window benchmark program: RunBenchmarks with an offscreen QApplication, set up as the program
// sets up its own, in each benchmark's process.
int RunWidgetBenchmarks(int argc, char* argv[], std::span<const BenchRatio> ratios);
