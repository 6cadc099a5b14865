// Opens lists in a running program as a user does, on the X display in $DISPLAY, and times each open: the open
// button is clicked, the path typed into the open dialog's name box, and the time runs from the Return key to
// the X event that puts the path into the main window's title. The lists are opened in turn, round after round,
// and each round also times `cat` of the first list from the start of its process to its end, so that the
// baseline is measured between the opens it is set against.
//
//   bench_openwait --title TITLE [--rounds N] [--warmup N] --list FILE --list FILE... -- PROGRAM ARGS...
//
// TITLE is the main window's title at start; the program prints "open_button_x=X open_button_y=Y", the open button's
// middle in the main window's coordinates (the benchmark build's --tell-open-button). Prints a line per open and per
// cat:  open list=FILE ms=12.3 rss_kb=45678 at_ms=T   and   cat ms=3.4,  then  hwm_kb=56789  at the end
// (T: when Return was pressed, in ms on the monotonic clock, as a profiler records with -k CLOCK_MONOTONIC).
#include "XSupport.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using xbench::NowMs;

// The program's windows and output as far as they have been seen.
class Session {
public:
    Session(Display* display, std::string title) : display_(display), title_(std::move(title)) {
        netName_ = XInternAtom(display, "_NET_WM_NAME", False);
        windowType_ = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
        dialogType_ = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
    }

    bool Start(char** argv) {
        int out[2];
        if (pipe(out) != 0) {
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        output_ = out[0];
        fcntl(output_, F_SETFL, O_NONBLOCK);
        return failed == 0;
    }
    pid_t Pid() const { return pid_; }
    Window Main() const { return main_; }
    Window Dialog() const { return dialog_; }
    const std::string& MainTitle() const { return mainTitle_; }
    double MainTitleAt() const { return mainTitleAt_; }
    double DialogUnmappedAt() const { return dialogUnmappedAt_; }
    // The value of NAME=... in the last line the program printed that holds it.
    std::optional<int> Field(const std::string& name) const {
        const std::string key = name + "=";
        for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
            if (const size_t at = line->find(key); at != std::string::npos) {
                return std::atoi(line->c_str() + at + key.size());
            }
        }
        return std::nullopt;
    }

    // Handles events and output until `done` holds (true) or `ms` have passed (false).
    bool Until(const std::function<bool()>& done, double ms) {
        const double deadline = NowMs() + ms;
        while (!done()) {
            if (NowMs() >= deadline || Ended()) {
                return false;
            }
            Handle();
        }
        return true;
    }
    void Wait(double ms) {
        Until([] { return false; }, ms);
    }

private:
    bool Ended() {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            std::fprintf(stderr, "bench_openwait: the program ended\n");
            std::exit(1);
        }
        return false;
    }
    bool IsDialog(Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        bool dialog = false;
        if (XGetWindowProperty(display_, window, windowType_, 0, 16, False, XA_ATOM, &type, &format, &count, &after,
                               &data) == Success &&
            data != nullptr) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long k = 0; k < count; ++k) {
                dialog = dialog || atoms[k] == dialogType_;
            }
        }
        if (data != nullptr) {
            XFree(data);
        }
        return dialog;
    }
    void Mapped(Window window) {
        if (main_ == None && xbench::TitleOf(display_, window) == title_) {
            main_ = window;
            mainTitle_ = title_;
        } else if (window != main_ && IsDialog(window)) {
            dialog_ = window;
        }
    }
    void Handle() {
        while (XPending(display_) > 0) {
            XEvent event{};
            XNextEvent(display_, &event);
            const double at = NowMs();
            if (event.type == CreateNotify) {
                const Window window = event.xcreatewindow.window;
                XSelectInput(display_, window, StructureNotifyMask | PropertyChangeMask);
                XSync(display_, False);
                if (xbench::Viewable(display_, window)) {
                    Mapped(window);
                }
            } else if (event.type == MapNotify && event.xmap.event == event.xmap.window) {
                Mapped(event.xmap.window);
            } else if (event.type == UnmapNotify && event.xunmap.event == event.xunmap.window &&
                       event.xunmap.window == dialog_) {
                dialog_ = None;
                dialogUnmappedAt_ = at;
            } else if (event.type == PropertyNotify && event.xproperty.window == main_ &&
                       event.xproperty.atom == netName_) {
                mainTitle_ = xbench::TitleOf(display_, main_);
                mainTitleAt_ = at;
            }
        }
        pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {output_, POLLIN, 0}};
        poll(fds, 2, 1);
        if ((fds[1].revents & (POLLIN | POLLHUP)) != 0) {
            char chunk[4096];
            const ssize_t got = read(output_, chunk, sizeof chunk);
            if (got > 0) {
                pending_.append(chunk, static_cast<size_t>(got));
            }
            for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1)) {
                lines_.push_back(pending_.substr(0, end));
            }
        }
    }

    Display* display_;
    std::string title_;
    Atom netName_;
    Atom windowType_;
    Atom dialogType_;
    pid_t pid_ = -1;
    int output_ = -1;
    std::string pending_;
    std::vector<std::string> lines_;
    Window main_ = None;
    Window dialog_ = None;
    std::string mainTitle_;
    double mainTitleAt_ = -1;
    double dialogUnmappedAt_ = -1;
};

void Key(Display* display, KeySym symbol, bool shift, bool control) {
    const KeyCode code = XKeysymToKeycode(display, symbol);
    const KeyCode shiftCode = XKeysymToKeycode(display, XK_Shift_L);
    const KeyCode controlCode = XKeysymToKeycode(display, XK_Control_L);
    if (shift) {
        XTestFakeKeyEvent(display, shiftCode, True, 0);
    }
    if (control) {
        XTestFakeKeyEvent(display, controlCode, True, 0);
    }
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    if (control) {
        XTestFakeKeyEvent(display, controlCode, False, 0);
    }
    if (shift) {
        XTestFakeKeyEvent(display, shiftCode, False, 0);
    }
    XFlush(display);
}

// Printable ASCII only: their keysyms are their codes.
void Type(Session& session, Display* display, const std::string& text) {
    for (const char c : text) {
        const auto symbol = static_cast<KeySym>(static_cast<unsigned char>(c));
        const KeyCode code = XKeysymToKeycode(display, symbol);
        Key(display, symbol, XkbKeycodeToKeysym(display, code, 0, 0) != symbol, false);
        session.Wait(2);
    }
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The whole process from its start to its end.
double TimeCat(const std::string& file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string cat = "cat";
    std::string path = file;
    char* argv[] = {cat.data(), path.data(), nullptr};
    const double started = NowMs();
    pid_t pid = -1;
    if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) != 0) {
        return -1;
    }
    waitpid(pid, nullptr, 0);
    const double ended = NowMs();
    posix_spawn_file_actions_destroy(&actions);
    return ended - started;
}

int Usage() {
    std::fprintf(stderr, "usage: bench_openwait --title TITLE [--rounds N] [--warmup N] --list FILE --list FILE... "
                         "-- PROGRAM ARGS...\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    std::string title;
    std::vector<std::string> lists;
    int rounds = 15;
    int warmup = 2;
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
        } else if (arg == "--list") {
            lists.emplace_back(argv[++a]);
        } else if (arg == "--rounds") {
            rounds = std::atoi(argv[++a]);
        } else if (arg == "--warmup") {
            warmup = std::atoi(argv[++a]);
        } else {
            return Usage();
        }
    }
    if (title.empty() || lists.size() < 2 || a >= argc) {
        return Usage();
    }
    Display* display = XOpenDisplay(nullptr);
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (display == nullptr || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "bench_openwait: no X display with the XTest extension\n");
        return 1;
    }
    XSetErrorHandler(xbench::IgnoreErrors);
    Session session(display, title);
    if (!session.Start(argv + a)) {
        std::perror("bench_openwait: start");
        return 1;
    }
    if (!session.Until([&] { return session.Main() != None && session.Field("open_button_y"); }, 30000)) {
        std::fprintf(stderr, "bench_openwait: no main window, or no open_button_x/y line\n");
        xbench::EndProgram(session.Pid());
        return 1;
    }
    // The splash goes and the window manager settles.
    session.Wait(1500);
    int buttonX = 0;
    int buttonY = 0;
    Window child = None;
    XTranslateCoordinates(display, session.Main(), DefaultRootWindow(display), *session.Field("open_button_x"),
                          *session.Field("open_button_y"), &buttonX, &buttonY, &child);

    // When the last Return was pressed, on the monotonic clock (for lining a profile up with the opens).
    double returnedAt = -1;
    auto open = [&](const std::string& list) -> double {
        XTestFakeMotionEvent(display, -1, buttonX, buttonY, 0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        XFlush(display);
        if (!session.Until([&] { return session.Dialog() != None; }, 10000)) {
            std::fprintf(stderr, "bench_openwait: the open dialog did not show\n");
            return -1;
        }
        // The dialog lists its folder and takes the focus.
        session.Wait(400);
        Key(display, XK_a, false, true);
        Type(session, display, list);
        // The name box's completion settles.
        session.Wait(400);
        const double returned = NowMs();
        returnedAt = returned;
        Key(display, XK_Return, false, false);
        const std::string name = BaseName(list);
        if (!session.Until([&] { return session.MainTitleAt() > returned && EndsWith(session.MainTitle(), name); },
                           10000)) {
            std::fprintf(stderr, "bench_openwait: the title never named %s\n", list.c_str());
            return -1;
        }
        return session.MainTitleAt() - returned;
    };

    for (int k = 0; k < warmup; ++k) {
        for (const std::string& list : lists) {
            if (open(list) < 0) {
                xbench::EndProgram(session.Pid());
                return 1;
            }
            session.Wait(300);
        }
    }
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& list : lists) {
            const double ms = open(list);
            if (ms < 0) {
                xbench::EndProgram(session.Pid());
                return 1;
            }
            // The repaint and whatever the program does after the title, before the memory is read.
            session.Wait(300);
            std::printf("open list=%s ms=%.2f rss_kb=%ld at_ms=%.3f\n", list.c_str(), ms,
                        xbench::StatusField(session.Pid(), "VmRSS:"), returnedAt);
        }
        std::printf("cat ms=%.2f\n", TimeCat(lists.front()));
        std::fflush(stdout);
    }
    std::printf("hwm_kb=%ld\n", xbench::StatusField(session.Pid(), "VmHWM:"));
    std::fflush(stdout);
    xbench::EndProgram(session.Pid());
    XCloseDisplay(display);
    return 0;
}
