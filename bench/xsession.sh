# Sourced by the start-up scripts: a virtual X display with a window manager and a session bus for the rest of the
# script, torn down on exit, a scratch folder in $work, the main window's title and `median`.
# Expects $display (":N").

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
DISPLAY=$display openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5
export DISPLAY=$display
# A desktop session has its session bus, which Qt's screen reader bridge connects to at start; without one, every
# program started would run dbus-launch to find or start one, which no user's start-up pays.
if command -v dbus-daemon >/dev/null &&
    { read -r address && read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1); then
    export DBUS_SESSION_BUS_ADDRESS=$address
    pids+=("$bus_pid")
fi
# Qt warns once per start without it.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The program keeps what it needs to recover unsaved changes there; not in the user's own folder.
export XDG_STATE_HOME=$work/state

title='Мирвал (ЗЕМБ) версия 2.2  - NewFile.zmb'

source "$(dirname "${BASH_SOURCE[0]}")/median.sh"
