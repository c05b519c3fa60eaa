#!/usr/bin/python3
"""A console whose chip refused the erase, read through AT-SPI as a screen reader would.

Usage: atspi_hint_command.py QUELLART-CONSOLE. Needs a display and a session bus with the AT-SPI bus
running. The tool is a stand-in that prints what stm32flash 0.7 prints for a read-protected chip;
the command the hint asks the user to run must reach the bus as the text of its label, not only
the label's purpose.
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

PORT = "/dev/ttyQuellartNoSuchPort"
TOOL = """#!/bin/sh
printf 'stm32flash 0.7\\n\\nWrite to memory\\nErasing memory\\nGot NACK from device on command 0x43\\n'
printf "Can't initiate chip mass erase!\\nFailed to erase memory\\n"
exit 1
"""


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def find_command(name, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is None or application.name != name:
                continue
            for node in walk(application):
                if node.name == "Command to run" and node.description:
                    return node
        time.sleep(0.2)
    return None


def main():
    console = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        tool = os.path.join(folder, "stm32flash")
        with open(tool, "w") as script:
            script.write(TOOL)
        os.chmod(tool, 0o755)
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                           XDG_RUNTIME_DIR=runtime, XDG_STATE_HOME=os.path.join(folder, "state"))
        process = subprocess.Popen([console, tool, "-v", "-w", tool, "-i", "rts,-rts", PORT], env=environment)
        try:
            command = find_command("quellart-console", 30)
            if command is None:
                print("no label named 'Command to run' with the command reached the accessibility bus")
                return 1
            expected = "stm32flash -k -i rts,-rts " + PORT
            print("%s: %r, description %r" % (command.getRoleName(), command.name, command.description))
            if command.description != expected:
                print("the command read out is %r, not %r" % (command.description, expected))
                return 1
            return 0
        finally:
            process.terminate()
            process.wait(10)


if __name__ == "__main__":
    sys.exit(main())
