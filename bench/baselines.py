"""Programs that bound a figure, measured the same way as the game: cat for the
path through the pty and tmux, small C programs (the .c files beside this one)
for memory, the CPU of waking up, and the bytes curses sends."""

import os
import shlex
import shutil
import statistics
import subprocess
import time
from dataclasses import dataclass, field
from typing import Dict, List, Optional

from runs import STEP_TICKS, TICK_S, Missed, end, launch, read_proc, read_timing

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "baselines")
CAT_COMMAND = "stty raw -echo; exec cat"


@dataclass
class WakeFloor:
    share: float                 # of one core
    us_per_wakeup: float
    wakeups: float               # a second
    ms: int                      # the poll timeout: one descent step


@dataclass
class Baselines:
    cat_tmux: List[float] = field(default_factory=list)    # s, send-keys to the echo
    cat_script: List[float] = field(default_factory=list)  # s, script's log
    hwm_kib: Dict[str, float] = field(default_factory=dict)
    wake: Optional[WakeFloor] = None
    curses_bursts: List[bytes] = field(default_factory=list)
    curses_unchanged: int = 0


def build(workdir, say):
    """Build the C baselines (cc and headers); return {name: program} of those built."""
    cc = shutil.which("cc")
    if cc is None:
        say("  no cc: the C baselines are left out")
        return {}
    source = lambda name: os.path.join(SOURCES, name)
    recipes = {
        "c-plain": [cc, "-O2", source("pause_only.c"), "-o"],
        "c-terminfo": [cc, "-O2", source("terminfo_only.c"), "-ltinfo", "-o"],
        "c-ncursesw": [cc, "-O2", source("curses_screen.c"), "-lncursesw", "-ltinfo", "-o"],
        "c++-ncursesw": ["c++", "-O2", "-x", "c++", source("curses_screen.c"), "-x", "none",
                         "-lncursesw", "-ltinfo", "-o"],
        "wake-floor": [cc, "-O2", source("wake_floor.c"), "-o"],
    }
    built = {}
    for name, recipe in recipes.items():
        out = os.path.join(workdir, name)
        done = subprocess.run(recipe + [out], capture_output=True)
        if done.returncode == 0:
            built[name] = out
        else:
            say("  could not build %s: %s" % (name, done.stderr.decode().strip()[:200]))
    return built


def hwm_of(bench, program, args, tag):
    """Measure the VmHWM of a program shown in the pane, 300 ms after its first output (or
    after 1 s, for one that shows nothing)."""
    index = bench.control.mark()
    pid, _, pidfd = launch(bench, os.path.join(bench.workdir, tag + ".stamp"), [program] + args)
    try:
        bench.control.next_burst(index, time.monotonic() + 1)
        time.sleep(0.3)
        return read_proc(pid).hwm_kib
    finally:
        end(pid, pidfd)


def curses_bytes(bench, program):
    """Record the bursts the curses probe sends: first paint, three one-cell changes, then a
    refresh with nothing changed 200 ms after the last change (its burst, if any)."""
    index = bench.control.mark()
    pid, _, pidfd = launch(bench, os.path.join(bench.workdir, "bytes.stamp"), [program, "bytes"])
    bursts = []
    try:
        deadline = time.monotonic() + 3
        while True:
            burst = bench.control.next_burst(index, deadline)
            if burst is None:
                break
            index = burst.next
            bursts.append(burst)
    finally:
        end(pid, pidfd)
    if len(bursts) < 4:
        raise Missed(["ncurses-one-cell"], "the curses probe sent %d bursts, not 4 or more"
                     % len(bursts))
    last_change = bursts[3].last
    unchanged = [b for b in bursts[4:] if 0.1 < (b.first - last_change) / 1e9 < 0.3]
    return [b.data for b in bursts[:4]], sum(len(b.data) for b in unchanged)


def wake_floor(bench, program, count, bytes_each):
    """Measure the CPU of a program that only sleeps in poll for one descent step and writes a
    step's worth of bytes to the terminal each time, under the same script and tmux."""
    ms = round(STEP_TICKS * TICK_S * 1000)
    pid, exec_ns, pidfd = launch(
        bench, os.path.join(bench.workdir, "wake.stamp"),
        [program, str(count), str(ms), str(bytes_each)],
        "script -q -f -O %s -c" % shlex.quote(os.path.join(bench.workdir, "wake.out")))
    try:
        time.sleep(max(0, exec_ns / 1e9 + 0.15 - time.monotonic()))
        first = read_proc(pid)
        time.sleep(max(0, exec_ns / 1e9 + 0.3 + count * ms / 1000 + 0.5 - time.monotonic()))
        last = read_proc(pid)
    finally:
        end(pid, pidfd)
    seconds = (last.wall_ns - first.wall_ns) / 1e9
    return WakeFloor((last.cpu_ns - first.cpu_ns) / (last.wall_ns - first.wall_ns),
                     (last.cpu_ns - first.cpu_ns) / count / 1e3,
                     (last.voluntary - first.voluntary) / seconds, ms)


def cat_latency(bench, tries):
    """Time Left to cat and back through the same script and tmux path as the game."""
    timing = os.path.join(bench.workdir, "cat.timing")
    pid, _, pidfd = launch(
        bench, os.path.join(bench.workdir, "cat.stamp"), ["/bin/sh", "-c", CAT_COMMAND],
        "script -q -f -m advanced -T %s -I %s -O %s -c" % (
            shlex.quote(timing), shlex.quote(os.path.join(bench.workdir, "cat.in")),
            shlex.quote(os.path.join(bench.workdir, "cat.out"))))
    latencies = []
    try:
        time.sleep(0.5)                      # stty has run, cat waits
        for _ in range(tries):
            index = bench.control.mark()
            sent = bench.control.send_key("Left")
            burst = bench.control.next_burst(index, time.monotonic() + 1)
            if burst is None:
                raise Missed(["cat-echo"], "cat did not echo a key within 1 s")
            latencies.append((burst.last - sent) / 1e9)
            time.sleep(0.03)
    finally:
        end(pid, pidfd)
    entries = read_timing(timing)
    script = []
    for k, (when, kind, _) in enumerate(entries):
        if kind == "I" and k + 1 < len(entries) and entries[k + 1][1] == "O":
            script.append(entries[k + 1][0] - when)
    return latencies, script


def measure(bench, probes, step_bytes, quick):
    """Measure every baseline whose program could be built."""
    found = Baselines()
    found.cat_tmux, found.cat_script = cat_latency(bench, 20)
    for name in ("c-plain", "c-terminfo", "c-ncursesw", "c++-ncursesw"):
        if name in probes:
            found.hwm_kib[name] = statistics.median(
                hwm_of(bench, probes[name], ["hold"], "%s%d" % (name, k)) for k in range(3))
    if "c-ncursesw" in probes:
        found.curses_bursts, found.curses_unchanged = curses_bytes(bench, probes["c-ncursesw"])
    if "wake-floor" in probes:
        found.wake = wake_floor(bench, probes["wake-floor"], 8 if quick else 15, int(step_bytes))
    return found
