// Starts a program on the X display in $DISPLAY and prints how long it took, from just before the program
// was started, until a window with the given title was mapped. With --until LINE it then waits for the program
// to print a line starting with LINE (the program's other lines are passed on); after a short settling time it
// prints the program's resident memory and ends it.
//
//   bench_mapwait --title TITLE [--until LINE] [--settle MS] -- PROGRAM ARGS...
//
// Prints: map_ms=12.3 rss_kb=45678 hwm_kb=56789
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

std::string TitleOf(Display* display, Window window) {
    static const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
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

// A window that is gone before it is looked at is no error worth stopping for.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

long StatusField(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::atol(line.c_str() + std::strlen(field));
        }
    }
    return -1;
}

int Usage() {
    std::fprintf(stderr, "usage: bench_mapwait --title TITLE [--until LINE] [--settle MS] -- PROGRAM ARGS...\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    std::string title;
    std::string until;
    int settleMs = 300;
    int a = 1;
    for (; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--" && a + 1 < argc) {
            ++a;
            break;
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
    XSetErrorHandler(IgnoreErrors);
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
    bool ready = until.empty();
    bool outputOpen = true;
    std::string pending;
    const double deadline = started + 60000;
    // After the window is mapped and the program ready, the program's lines are still passed on while it settles.
    double settledAt = -1;
    while ((settledAt < 0 || NowMs() < settledAt) && NowMs() < deadline) {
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
                }
            } else if (event.type == MapNotify && mappedAt < 0 && event.xmap.event == event.xmap.window) {
                if (TitleOf(display, event.xmap.window) == title) {
                    mappedAt = NowMs();
                }
            } else if (event.type == PropertyNotify && mappedAt < 0 && Viewable(display, event.xproperty.window) &&
                       TitleOf(display, event.xproperty.window) == title) {
                mappedAt = NowMs();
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
    std::printf("map_ms=%.1f rss_kb=%ld hwm_kb=%ld\n", mappedAt - started, StatusField(pid, "VmRSS:"),
                StatusField(pid, "VmHWM:"));
    std::fflush(stdout);
    // Asked to end first, so that a program run under a profiler leaves a complete record.
    kill(pid, SIGTERM);
    bool ended = false;
    for (int wait = 0; wait < 200 && !ended; ++wait) {
        ended = waitpid(pid, nullptr, WNOHANG) == pid;
        usleep(ended ? 0 : 10000);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    XCloseDisplay(display);
    return 0;
}
