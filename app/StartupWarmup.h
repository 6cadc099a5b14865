#pragma once

#include <thread>

// Work of start-up that needs no window, done on a thread of its own while the main thread connects to the
// display and builds the windows. Each waits for its thread when it goes.

// Reads the font configuration and the font caches, which takes about as long as building the main window; the
// first text measured would otherwise wait for it. Made before QApplication; Wait() before ApplicationWarmup, so that
// Qt finds the configuration loaded rather than loading a second one beside it.
class FontWarmup {
public:
    FontWarmup();
    ~FontWarmup();
    FontWarmup(const FontWarmup&) = delete;
    FontWarmup& operator=(const FontWarmup&) = delete;
    void Wait();

private:
    std::thread thread_;
};

// Fills Qt's font database from that configuration and loads the image format plugins, which the first text
// measured and the first picture read would otherwise do on the main thread (Qt guards both: whichever thread
// comes second waits for the first and finds the work done). Made once QApplication exists, and gone before it goes.
class ApplicationWarmup {
public:
    ApplicationWarmup();
    ~ApplicationWarmup();
    ApplicationWarmup(const ApplicationWarmup&) = delete;
    ApplicationWarmup& operator=(const ApplicationWarmup&) = delete;

private:
    std::thread thread_;
};
