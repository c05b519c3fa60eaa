#!/usr/bin/python3
"""The line view on X under a window manager, driven through AT-SPI as assistive technology would.

Usage: x_line_window.py QUELLART-LINE QUELLART-CONSOLE. Run it through tests/support/x-session
--window-manager. With consoles started minimised, a real console writes a board (a stand-in tool
that waits); quellart-line maps, titled "Quellart Line", and its ports table shows that port writing,
from the state the console's relay wrote. Bringing the console forward from the row is the request
raise-console makes, which test_x_console_raise checks.
"""
import os
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
except ImportError:
    print("skipped: python3-pyatspi is not installed")
    sys.exit(77)

PORT = "/dev/ttyQUELLART1"


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else ""


def wait_for(what, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = what()
        if found:
            return found
        time.sleep(0.1)
    return None


def window_of(pid):
    """The first window the window manager manages for the process, shown or minimised."""
    for window in run("xdotool", "search", "--pid", str(pid)).split():
        if wm_state(int(window)):
            return int(window)
    return None


def wm_state(window):
    return run("xprop", "-id", str(window), "WM_STATE").partition("window state:")[2].split("\n")[0].strip()


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def state_shown():
    """The State cell's text in the port's row of the ports table, as a screen reader reads it."""
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is None or application.name != "quellart-line":
            continue
        for node in walk(application):
            if node.getRoleName() != "table" or node.name != "Ports of the line":
                continue
            table = node.queryTable()
            for row in range(table.nRows):
                if table.getAccessibleAt(row, 1).name == PORT:
                    return table.getAccessibleAt(row, 2).name
    return None


def main():
    line, console = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        os.makedirs(os.path.join(folder, "config", "quellart"))
        with open(os.path.join(folder, "config", "quellart", "quellart.conf"), "w") as settings:
            settings.write("[consoles]\nstart-minimised=true\n")
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                           XDG_RUNTIME_DIR=runtime, XDG_STATE_HOME=os.path.join(folder, "state"),
                           XDG_CONFIG_HOME=os.path.join(folder, "config"))
        processes = []
        try:
            relay = subprocess.Popen([console, "/bin/sh", "-c", "echo board 1; exec /bin/sleep 60", PORT],
                                     env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            processes.append(relay)
            socket = os.path.join(runtime, "quellart-line", "consoles", os.path.basename(PORT))
            if not wait_for(lambda: os.path.exists(socket), 30):
                print("FAIL: the console does not listen")
                return 1
            view = wait_for(lambda: run("pgrep", "-P", str(relay.pid), "-f", "quellart-console-view"), 10)
            console_window = view and wait_for(lambda: window_of(view), 10)
            if not console_window or not wait_for(lambda: wm_state(console_window) == "Iconic", 10):
                print("FAIL: the console did not start minimised")
                return 1

            viewer = subprocess.Popen([line, "--bench-log", os.path.join(folder, "bench.csv")], env=environment)
            processes.append(viewer)
            window = wait_for(lambda: window_of(viewer.pid), 30)
            if not window or not wait_for(lambda: wm_state(window) == "Normal", 10):
                print("FAIL: the line view's window did not map")
                return 1
            title = run("xdotool", "getwindowname", str(window))
            if title != "Quellart Line":
                print("FAIL: the window's title is %r" % title)
                return 1

            state = wait_for(state_shown, 30)
            if state != "writing 0 %":
                print("FAIL: the row of %s shows %r" % (PORT, state))
                return 1
            print("PASS: the line view mapped as %r; the minimised console's port shows %r in its row" % (title, state))
            return 0
        finally:
            for process in reversed(processes):
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()


if __name__ == "__main__":
    sys.exit(main())
