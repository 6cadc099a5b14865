#pragma once
// What the tools that watch a program's windows on the X display share.
#include <X11/Xlib.h>

#include <sys/types.h>

#include <string>

namespace xbench {

// The monotonic clock in ms.
double NowMs();
// A window's _NET_WM_NAME, empty when it has none.
std::string TitleOf(Display* display, Window window);
bool Viewable(Display* display, Window window);
// A window that is gone before it is looked at is no error worth stopping for.
int IgnoreErrors(Display*, XErrorEvent*);
// A field of /proc/PID/status in kB ("VmRSS:"), -1 when it cannot be read.
long StatusField(pid_t pid, const char* field);
// Asks the program to end, so that a program run under a profiler leaves a complete record, and kills it if it
// has not ended within two seconds.
void EndProgram(pid_t pid);

} // namespace xbench
