/*
 * Helpers for watching a program from outside: a clock, its windows through Xlib, its figures in
 * /proc, and its end. EndProgram reaps the process, so StatusField has to be asked before it.
 */
#include "XSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace xbench {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

std::string TitleOf(Display* display, Window window) {
    // Interned once, on the first call, so later calls must be for the same X server.
    static const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length is in 32-bit units: 1024 of them are 4096 bytes, where a longer title is cut.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return title;
}

bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

long StatusField(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            // atol skips the blanks and stops at the unit: "VmRSS:   5120 kB" gives 5120.
            return std::atol(line.c_str() + std::strlen(field));
        }
    }
    return -1;
}

void EndProgram(pid_t pid) {
    kill(pid, SIGTERM);
    for (int wait = 0; wait < 200; ++wait) {
        // Reaps as well as tests, so the program must be a child of this process.
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace xbench
