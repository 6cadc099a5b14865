"""Reads the running program through the accessibility bus, as a screen reader does.

Run inside a private session bus (dbus-run-session): starts a virtual display with a window manager, the
accessibility bus, and the program on the list given, then prints what it read as JSON on a line of its own after "read: ". Exits 77 with the reason on
stderr where the display or the bus cannot start.

    dbus-run-session -- /usr/bin/python3 screen_reader_bus.py MIRVAL LIST
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77


def skip(reason):
    print("skipped: " + reason, file=sys.stderr)
    sys.exit(SKIP)


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = condition()
        if found:
            return found
        time.sleep(0.2)
    return None


def start_display(processes):
    read_end, write_end = os.pipe()
    processes.append(subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stderr=subprocess.DEVNULL))
    os.close(write_end)
    number = os.read(read_end, 16).decode().strip()
    os.close(read_end)
    if not number:
        skip("the virtual display did not start")
    display = ":" + number
    processes.append(subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=display),
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    return display


def start_bus(processes):
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        skip("no session bus; run under dbus-run-session")
    processes.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    ask = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
           "org.a11y.Bus.GetAddress"]
    if not wait_for(lambda: subprocess.run(ask, capture_output=True).returncode == 0, 20):
        skip("the accessibility bus did not start")


def walk(node, depth=0):
    """Every object under node, depth first, as (depth, object)."""
    yield depth, node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role, name=None, test=None):
    for _, node in walk(root):
        if node.getRoleName() == role and (name is None or node.name == name) and (test is None or test(node)):
            return node
    return None


def focused(pyatspi, root):
    """The innermost focused object: a table's focused cell rather than the table."""
    found = None
    for _, node in walk(root):
        if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRoleName() != "frame":
            found = node
    return found


def shown(pyatspi, node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def texts(pyatspi, window):
    """Role and name of everything shown in a window, and the text of its text boxes."""
    lines = []
    for depth, node in walk(window):
        if not shown(pyatspi, node):
            continue
        line = "  " * depth + node.getRoleName() + " " + json.dumps(node.name, ensure_ascii=False)
        try:
            line += " = " + node.queryText().getText(0, -1)
        except NotImplementedError:
            pass
        lines.append(line)
    return lines


def key(display, *keys):
    subprocess.run(["xdotool", "key", "--delay", "100"] + list(keys), env=dict(os.environ, DISPLAY=display),
                   check=True)


def main():
    mirval, listfile = sys.argv[1], sys.argv[2]
    for tool in ("Xvfb", "openbox", "xdotool", "dbus-send"):
        if shutil.which(tool) is None:
            skip(tool + " is not installed")
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        skip("at-spi2-core is not installed")
    processes = []
    runtime = tempfile.mkdtemp()
    os.chmod(runtime, 0o700)
    try:
        display = start_display(processes)
        start_bus(processes)
        try:
            import pyatspi
        except ImportError:
            skip("python3-pyatspi is not installed")
        env = dict(os.environ, DISPLAY=display, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_RUNTIME_DIR=runtime)
        env.pop("QT_QPA_PLATFORM", None)
        # Its output is not ours: only what was read goes to our standard output.
        program_errors = open(os.path.join(runtime, "errors"), "w+")
        program = subprocess.Popen([mirval, listfile], env=env, cwd=os.path.dirname(listfile),
                                   stdout=subprocess.DEVNULL, stderr=program_errors)
        processes.append(program)

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            # The list of applications is kept from the registry's announcements; one missed in a busy moment is
            # found by asking again.
            desktop.clearCache()
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == "Мирвал":
                    return app
            return None

        app = wait_for(application, 120)
        if app is None:
            program_errors.seek(0)
            print("the program never came on the bus (exit status %s): %s" % (program.poll(), program_errors.read()),
                  file=sys.stderr)
            return 1
        # The title ends with the list's name.
        main_window = wait_for(lambda: find(app, "frame", test=lambda n: n.name.endswith(
            os.path.basename(listfile)) and shown(pyatspi, n)), 60)
        if main_window is None:
            print("the main window never showed: " + json.dumps(texts(pyatspi, app), ensure_ascii=False),
                  file=sys.stderr)
            return 1
        read = {"title": main_window.name}
        # The splash hands the focus to the search box.
        search = wait_for(lambda: focused(pyatspi, main_window), 30)
        read["focused at start"] = [search.getRoleName(), search.name] if search else None

        goods = find(main_window, "table", test=lambda n: n.queryTable().nColumns == 7)
        table = goods.queryTable()
        read["goods list"] = [[table.getAccessibleAt(row, col).name for col in range(table.nColumns)]
                              for row in range(table.nRows)]
        read["goods list header"] = table.getColumnHeader(1).name

        # Ctrl+S takes the keyboard to the list, Down to the next position: its cell is spoken.
        key(display, "ctrl+s", "Down")
        cell = wait_for(lambda: (lambda n: n if n is not None and n.getRoleName() == "table cell" and
                                 n.name != read["goods list"][1][1] else None)(focused(pyatspi, main_window)), 30)
        read["focused in list"] = [cell.getRoleName(), cell.name] if cell else None

        # Ctrl+Z opens the new-position dialog; it is read, then closed through its own button.
        key(display, "ctrl+z")
        dialog = wait_for(lambda: find(app, "dialog", "Добавление новой позиции в список...",
                                       lambda n: shown(pyatspi, n)), 30)
        read["dialog"] = texts(pyatspi, dialog) if dialog else None
        if dialog is not None:
            no = find(dialog, "push button", "Ну уж НЕТ")
            no.queryAction().doAction(0)
            wait_for(lambda: not shown(pyatspi, dialog), 10)
        # The bus's own services may write to the same output; what was read is the line marked as such.
        print("read: " + json.dumps(read, ensure_ascii=False))
        return 0
    finally:
        for process in reversed(processes):
            process.kill()
            process.wait()
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
