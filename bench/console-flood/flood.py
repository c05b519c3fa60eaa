"""Runs quellart-console and xterm on the flood tool in turn, and the flood tool piped into cat as
the floor, and prints medians of wall time and peak memory for each flood. Called by run, on an X
server of its own."""
import os
import pty
import statistics
import subprocess
import sys
import tempfile
import time

build, rounds = sys.argv[1], int(sys.argv[2])
flood = os.path.join(build, "bench", "console-flood", "bench_floodtool")
floods = {
    "20 MB, stm32flash-like": ["mixed", "20"],
    "1 GB, no line end": ["plain", "1000"],
    "100 MB, stm32flash-like": ["mixed", "100"],
}
environment = dict(os.environ, QUELLART_CONSOLE_EXIT_WHEN_DONE="1")


def commands(flood_arguments):
    tool = [flood, *flood_arguments]
    return {
        # The console quits once the tool has ended and all of its output is shown.
        "quellart-console": [os.path.join(build, "bin", "quellart-console"), *tool],
        # xterm ends with the program it runs.
        "xterm": ["xterm", "-e", *tool],
    }


def measure(command):
    """Wall time in seconds and peak resident memory in MiB of one run (of its largest process)."""
    with tempfile.NamedTemporaryFile("r") as report:
        start = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-v", "-o", report.name, *command], env=environment, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        seconds = time.perf_counter() - start
        for line in report:
            if "Maximum resident set size" in line:
                return seconds, int(line.rsplit(":", 1)[1]) / 1024
    raise RuntimeError("no peak memory in the report of " + command[0])


def floor(flood_arguments):
    """Seconds for the flood tool to write everything into a pipe that cat empties into /dev/null."""
    start = time.perf_counter()
    with open(os.devnull, "wb") as null:
        generator = subprocess.Popen([flood, *flood_arguments], stdout=subprocess.PIPE)
        sink = subprocess.Popen(["cat"], stdin=generator.stdout, stdout=null)
        generator.stdout.close()
        generator.wait()
        sink.wait()
    return time.perf_counter() - start


def terminal_floor(flood_arguments):
    """Seconds for the flood tool to write everything onto a pseudo-terminal that is read and
    forgotten: what any terminal, xterm and the console included, pays before it shows a byte."""
    start = time.perf_counter()
    controller, terminal = pty.openpty()
    generator = subprocess.Popen([flood, *flood_arguments], stdout=terminal, stderr=terminal)
    os.close(terminal)
    while True:
        try:
            if not os.read(controller, 65536):
                break
        except OSError:  # EIO: the tool's side is closed and all of it read
            break
    os.close(controller)
    generator.wait()
    return time.perf_counter() - start


for title, flood_arguments in floods.items():
    runs = commands(flood_arguments)
    results = {name: [] for name in runs}
    floors = []
    terminal_floors = []
    for round_ in range(rounds):
        # Alternate which goes first, so neither always meets a warmer machine.
        for name in sorted(runs, reverse=round_ % 2 == 1):
            results[name].append(measure(runs[name]))
        floors.append(floor(flood_arguments))
        terminal_floors.append(terminal_floor(flood_arguments))

    print(f"{title}, median of {rounds} runs each")
    floor_seconds = statistics.median(floors)
    terminal_seconds = statistics.median(terminal_floors)
    print(f"  {'into a pipe (floor)':23} {floor_seconds:7.2f} s")
    print(f"  {'onto a pty, read only':23} {terminal_seconds:7.2f} s")
    for name, measured in results.items():
        seconds = statistics.median(s for s, _ in measured)
        mib = statistics.median(m for _, m in measured)
        peak = max(m for _, m in measured)
        print(f"  {name:23} {seconds:7.2f} s   peak RSS {mib:6.1f} MiB (highest {peak:.1f})")
    console = statistics.median(s for s, _ in results["quellart-console"])
    xterm = statistics.median(s for s, _ in results["xterm"])
    console_peak = max(m for _, m in results["quellart-console"])
    print(f"  console/pipe floor {console / floor_seconds:.2f} (target: at most 3)"
          f"   console/pty floor {console / terminal_seconds:.2f} (target: at most 2)"
          f"   xterm/console {xterm / console:.1f} (target: at least 5)"
          f"   console peak {console_peak:.1f} MiB (target: at most 150)")
    sys.stdout.flush()
