// Starts a program on the X display in $DISPLAY and prints how long it took, from just before the program
// was started, until a window with the given title was mapped. With --until LINE it then waits for the program
// to print a line starting with LINE (the program's other lines are passed on); after a short settling time it
// prints the program's resident memory and ends it. With --picture it reads the mapped window's pixels every
// 2 ms from the map on, until they have stayed the same for 250 ms, and also prints when they last changed: the
// first complete picture, with whatever the program does on threads or at first use and shows on the screen.
//
//   bench_mapwait --title TITLE [--until LINE] [--settle MS] [--picture] -- PROGRAM ARGS...
//
// Prints: map_ms=12.3 rss_kb=45678 hwm_kb=56789 [picture_ms=34.5]
#include "XSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using xbench::NowMs;
using xbench::TitleOf;
using xbench::Viewable;

// One picture of a window's pixels as the X server holds them, over whatever stands in front of it; empty when
// it cannot be read.
std::string Pixels(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
        return {};
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    std::string pixels(image->data, static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height));
    XDestroyImage(image);
    return pixels;
}

// Reads the window's pixels every `everyMs` until they have not changed for `settleMs`, and gives the time of
// the last picture that differed from the one before: the first complete picture.
double LastChange(Display* display, Window window, double everyMs, double settleMs) {
    std::string last = Pixels(display, window);
    double changedAt = NowMs();
    for (double now = changedAt; now - changedAt < settleMs; now = NowMs()) {
        usleep(static_cast<useconds_t>(everyMs * 1000));
        std::string pixels = Pixels(display, window);
        if (pixels != last) {
            changedAt = NowMs();
            last = std::move(pixels);
        }
    }
    return changedAt;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: bench_mapwait --title TITLE [--until LINE] [--settle MS] [--picture] -- PROGRAM ARGS...\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    std::string title;
    std::string until;
    int settleMs = 300;
    bool picture = false;
    int a = 1;
    for (; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--" && a + 1 < argc) {
            ++a;
            break;
        }
        if (arg == "--picture") {
            picture = true;
            continue;
        }
        if (a + 1 >= argc) {
            return Usage();
        }
        if (arg == "--title") {
            title = argv[++a];
        } else if (arg == "--until") {
            until = argv[++a];
        } else if (arg == "--settle") {
            settleMs = std::atoi(argv[++a]);
        } else {
            return Usage();
        }
    }
    if (title.empty() || a >= argc) {
        return Usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "bench_mapwait: no X display\n");
        return 1;
    }
    XSetErrorHandler(xbench::IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        return 1;
    }
    const double started = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program may time its own steps from the same start.
        setenv("BENCH_STARTED_MS", std::to_string(started).c_str(), 1);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execvp(argv[a], argv + a);
        std::perror("exec");
        _exit(127);
    }
    close(out[1]);
    fcntl(out[0], F_SETFL, O_NONBLOCK);

    double mappedAt = -1;
    Window mapped = None;
    double pictureAt = -1;
    bool ready = until.empty();
    bool outputOpen = true;
    std::string pending;
    const double deadline = started + 60000;
    // After the window is mapped and the program ready, the program's lines are still passed on while it settles.
    double settledAt = -1;
    while ((settledAt < 0 || NowMs() < settledAt) && NowMs() < deadline) {
        if (picture && mappedAt >= 0 && pictureAt < 0) {
            pictureAt = LastChange(display, mapped, 2, 250);
        }
        if (settledAt < 0 && mappedAt >= 0 && ready) {
            settledAt = NowMs() + settleMs;
        }
        while (XPending(display) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            if (event.type == CreateNotify) {
                // Every new top-level window: its own map and title changes are what count.
                XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask | PropertyChangeMask);
                XSync(display, False);
                const Window window = event.xcreatewindow.window;
                if (mappedAt < 0 && Viewable(display, window) && TitleOf(display, window) == title) {
                    mappedAt = NowMs();
                    mapped = window;
                }
            } else if (event.type == MapNotify && mappedAt < 0 && event.xmap.event == event.xmap.window) {
                if (TitleOf(display, event.xmap.window) == title) {
                    mappedAt = NowMs();
                    mapped = event.xmap.window;
                }
            } else if (event.type == PropertyNotify && mappedAt < 0 && Viewable(display, event.xproperty.window) &&
                       TitleOf(display, event.xproperty.window) == title) {
                mappedAt = NowMs();
                mapped = event.xproperty.window;
            }
        }
        pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {outputOpen ? out[0] : -1, POLLIN, 0}};
        poll(fds, 2, 5);
        if (outputOpen && (fds[1].revents & (POLLIN | POLLHUP)) != 0) {
            char chunk[4096];
            const ssize_t got = read(out[0], chunk, sizeof chunk);
            if (got <= 0) {
                outputOpen = got < 0;
            } else {
                pending.append(chunk, static_cast<size_t>(got));
            }
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                const std::string line = pending.substr(0, end);
                std::printf("# %s\n", line.c_str());
                if (!until.empty() && line.rfind(until, 0) == 0) {
                    ready = true;
                }
            }
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "bench_mapwait: the program ended before it was ready\n");
            return 1;
        }
    }
    if (mappedAt < 0 || !ready) {
        std::fprintf(stderr, "bench_mapwait: timed out\n");
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    std::printf("map_ms=%.1f rss_kb=%ld hwm_kb=%ld", mappedAt - started, xbench::StatusField(pid, "VmRSS:"),
                xbench::StatusField(pid, "VmHWM:"));
    if (picture) {
        std::printf(" picture_ms=%.1f", pictureAt - started);
    }
    std::printf("\n");
    std::fflush(stdout);
    xbench::EndProgram(pid);
    XCloseDisplay(display);
    return 0;
}
