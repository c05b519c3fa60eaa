#!/usr/bin/python3
"""Starts the program and reads its window through AT-SPI, as a screen reader would.

Usage: atspi_names.py PROGRAM. Needs a display and a session bus with the AT-SPI bus running.
Prints each control's role and name; exits non-zero when one is missing or says the wrong thing.
"""
import os
import subprocess
import sys
import time

try:
    import pyatspi
except ImportError:
    print("skipped: python3-pyatspi is not installed")
    sys.exit(77)

# Roles are compared as AT-SPI's numbers, not their names: the accessibility library renamed some
# (a push button is "push button" in at-spi2-core 2.46, "button" in 2.56), the numbers stay.
EXPECTED = [
    (pyatspi.ROLE_FRAME, "Quellart"),
    (pyatspi.ROLE_PUSH_BUTTON, "Write STM"),
    (pyatspi.ROLE_COMBO_BOX, "Serial port"),
    (pyatspi.ROLE_TEXT, "Serial port"),
    (pyatspi.ROLE_PUSH_BUTTON, "Select File"),
    (pyatspi.ROLE_CHECK_BOX, "Show me the progress in a window"),
    (pyatspi.ROLE_LINK, "www.maraveth.example"),
    (pyatspi.ROLE_STATUS_BAR, "Firmware file"),
]


def find_application(name, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.name == name and application.childCount > 0:
                return application
        time.sleep(0.1)
    return None


def walk(node, depth=0):
    yield node, depth
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child, depth + 1)


def main():
    program = sys.argv[1]
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    process = subprocess.Popen([program], env=environment)
    try:
        application = find_application(os.path.basename(program), 20)
        if application is None:
            print("the program never appeared on the accessibility bus")
            return 1
        seen = []
        for node, depth in walk(application):
            role, name = node.getRoleName(), node.name
            seen.append((node.getRole(), name))
            actions = []
            try:
                action = node.queryAction()
                actions = [action.getName(i) for i in range(action.nActions)]
            except NotImplementedError:
                pass
            print("%s%s: %r%s" % ("  " * depth, role, name, " actions=%s" % actions if actions else ""))
        missing = [pair for pair in EXPECTED if pair not in seen]
        for role, name in missing:
            print("missing: %s named %r" % (role, name))
        link = next((node for node, _ in walk(application) if node.getRole() == pyatspi.ROLE_LINK), None)
        if link is None or "press" not in [link.queryAction().getName(i).lower() for i in range(link.queryAction().nActions)]:
            print("missing: a press action on the link")
            return 1
        return 1 if missing else 0
    finally:
        process.terminate()
        process.wait(10)


if __name__ == "__main__":
    sys.exit(main())
