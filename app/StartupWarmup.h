#pragma once

#include <functional>
#include <thread>

// Work of start-up that needs no window, done on a thread of its own while the main thread connects to the
// display and builds the windows. Each thread is joined when the std::jthread holding it goes.

// Keeps the calling thread off `cpu`, where it is allowed another; otherwise leaves it where it may run.
void LeaveCpu(int cpu);

// Runs `work` on a thread of its own, on another CPU than the calling thread's where there is one, so that the two
// run side by side from the start.
[[nodiscard]] std::jthread StartBeside(std::function<void()> work);

// Reads the font configuration and the font caches, which takes about as long as building the main window; the
// first text measured would otherwise wait for it. Started before QApplication and joined before
// WarmUpApplication, so that Qt finds the configuration loaded rather than loading a second one beside it.
[[nodiscard]] std::jthread WarmUpFonts();

// Fills Qt's font database from that configuration and loads the image format plugins, which the first text
// measured and the first picture read would otherwise do on the main thread (Qt guards both: whichever thread
// comes second waits for the first and finds the work done). Started once QApplication exists, and to be gone
// before it goes.
[[nodiscard]] std::jthread WarmUpApplication();

// Connects to the session bus, which the toolkit's screen reader bridge asks for as soon as the first label gets
// its text, while the splash is being built. Where no bus runs yet, connecting starts one and takes longer than
// building the main window: the main thread then finds the connection made, or waits only for the rest of it.
// Started once QApplication exists, and to be gone before it goes.
[[nodiscard]] std::jthread WarmUpSessionBus();
