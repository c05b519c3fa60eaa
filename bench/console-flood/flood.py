"""Runs quellart-console and xterm on the flood tool in turn and prints medians of wall time and
peak memory. Called by run, on an X server of its own."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

build, rounds = sys.argv[1], int(sys.argv[2])
flood = os.path.join(build, "bench", "console-flood", "bench_floodtool")
commands = {
    # The console quits once the tool has ended and all of its output is shown.
    "quellart-console": [os.path.join(build, "bin", "quellart-console"), flood],
    # xterm ends with the program it runs.
    "xterm": ["xterm", "-e", flood],
}
environment = dict(os.environ, QUELLART_CONSOLE_EXIT_WHEN_DONE="1")


def measure(command):
    """Wall time in seconds and peak resident memory in MiB of one run."""
    with tempfile.NamedTemporaryFile("r") as report:
        start = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-v", "-o", report.name, *command], env=environment, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        seconds = time.perf_counter() - start
        for line in report:
            if "Maximum resident set size" in line:
                return seconds, int(line.rsplit(":", 1)[1]) / 1024
    raise RuntimeError("no peak memory in the report of " + command[0])


results = {name: [] for name in commands}
for round_ in range(rounds):
    # Alternate which goes first, so neither always meets a warmer machine.
    for name in sorted(commands, reverse=round_ % 2 == 1):
        results[name].append(measure(commands[name]))

print(f"20 MB flood, median of {rounds} runs each")
for name, runs in results.items():
    seconds = statistics.median(s for s, _ in runs)
    mib = statistics.median(m for _, m in runs)
    peak = max(m for _, m in runs)
    print(f"  {name:17} {seconds:7.2f} s   peak RSS {mib:6.1f} MiB (highest {peak:.1f})")
ratio = statistics.median(s for s, _ in results["quellart-console"]) / statistics.median(s for s, _ in results["xterm"])
console_peak = max(m for _, m in results["quellart-console"])
print(f"  time ratio console/xterm {ratio:.3f} (target: at most 1.0); console peak {console_peak:.1f} MiB (target: at most 150)")
