"""One fresh game process per run, in the measuring pane under `script`, and what
each kind of run finds out about it.

A run that cannot get a sample it needs (no picture, a key drawn nothing, a game
that does not end) raises Missed, naming the figures it was for, so that the
caller can run it again.
"""

import os
import re
import select
import shlex
import signal
import statistics
import sys
import time

import pane
import stream
from results import Burst, IdleRun, KeyRun, Sample, Start
from pictures import (PIECE_START, SCORE_CELLS, cell_text, cells_of, classify,
                      first_picture_problems, gems)

TICK_S = 65536 / 1193180          # one PIT tick, about 54.925 ms
STEP_TICKS = 12                   # descent delay of a new game
IDLE_SECONDS = 20.0
BURST_GAP = 0.050                 # output events closer than this belong to one burst
MEASURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "measure")


class Missed(Exception):
    """A run did not get a sample: `figures` could not be measured, for `reason`."""

    def __init__(self, figures, reason):
        super().__init__(reason)
        self.figures, self.reason = figures, reason


# ---------------------------------------------------------------- processes

def read_proc(pid):
    try:
        with open("/proc/%d/schedstat" % pid) as f:
            cpu_ns = int(f.read().split()[0])
        status = {}
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                key, _, value = line.partition(":")
                status[key] = value.strip()
    except (OSError, ValueError, IndexError):
        raise Missed(["cpu", "memory"], "process %d ended before it could be read" % pid)
    io = {}
    try:
        with open("/proc/%d/io" % pid) as f:
            for line in f:
                key, _, value = line.partition(":")
                io[key] = int(value)
    except OSError:
        pass
    return Sample(cpu_ns, time.monotonic_ns(), io.get("syscw"), io.get("wchar"),
                  int(status["voluntary_ctxt_switches"]),
                  int(status["nonvoluntary_ctxt_switches"]),
                  int(status["VmHWM"].split()[0]))


def read_timing(path):
    """Read script's advanced timing log as a list of (seconds since start, 'I' or 'O', size)."""
    entries, now = [], 0.0
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 3 and parts[0] in ("I", "O"):
                now += float(parts[1])
                entries.append((now, parts[0], int(parts[2])))
            elif len(parts) >= 2 and parts[0] == "S":
                now += float(parts[1])
    return entries


def launch(bench, stamp, argv, wrapper=""):
    """Starts argv in the pane through `measure --launch` (under `wrapper`, a script
    command ending in -c, if given); returns (pid, exec ns, pidfd) once it has exec'd."""
    if os.path.exists(stamp):     # left by a run that is being run again
        os.unlink(stamp)
    command = "exec %s %s --launch %s %s" % (
        shlex.quote(sys.executable), shlex.quote(MEASURE), shlex.quote(stamp),
        " ".join(shlex.quote(a) for a in argv))
    bench.pane.run(["sh", "-c", "%s %s" % (wrapper, shlex.quote(command)) if wrapper
                    else command])
    deadline = time.monotonic() + 5
    while not os.path.exists(stamp):
        if time.monotonic() > deadline:
            raise Missed(["start-up"], "%s did not start within 5 s" % os.path.basename(argv[0]))
        time.sleep(0.001)
    with open(stamp) as f:
        pid, exec_ns = (int(x) for x in f.read().split())
    try:
        return pid, exec_ns, os.pidfd_open(pid)
    except ProcessLookupError:
        raise Missed(["start-up"], "%s ended at once" % os.path.basename(argv[0]))


def end(pid, pidfd):
    """Ends a process this script started, if it still runs, and waits for it."""
    if not select.select([pidfd], [], [], 0)[0]:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        select.select([pidfd], [], [], 2)
    os.close(pidfd)


class Game:
    """Run one fresh game process in the pane, under script."""

    def __init__(self, bench, tag, env=()):
        self.bench, self.control, self.tag = bench, bench.control, tag
        path = lambda suffix: os.path.join(bench.workdir, "%s.%s" % (tag, suffix))
        self.stamp, self.timing = path("stamp"), path("timing")
        self.input, self.output = path("in"), path("out")
        self.index = self.control.mark()
        self.pid, self.exec_ns, self.pidfd = launch(
            bench, self.stamp, [*env, bench.binary],
            "script -q -f -e -m advanced -T %s -I %s -O %s -c" % (
                shlex.quote(self.timing), shlex.quote(self.input), shlex.quote(self.output)))

    def capture(self):
        """Return the pane's cells and cursor (row, column) now."""
        cells = cells_of(self.control.screen())
        column, row = self.control.cursor()
        return cells, (row, column)

    def first_picture(self):
        """Waits for the first burst; returns (ns of its last byte, pane cells)."""
        burst = self.control.next_burst(self.index, time.monotonic() + 5, BURST_GAP)
        if burst is None:
            if select.select([self.pidfd], [], [], 0)[0]:
                raise Missed(["start-up"], "%s: the game ended before its first picture, "
                             "with status %s" % (self.tag, self.exit_status()))
            raise Missed(["start-up"], "%s: no picture within 5 s" % self.tag)
        self.index = burst.next
        cells, _ = self.capture()
        problems = first_picture_problems(cells)
        if problems:
            raise Missed(["start-up"], "%s: the first burst left the picture incomplete (%s)"
                         % (self.tag, "; ".join(problems)))
        return burst.last, cells

    def burst(self, timeout):
        burst = self.control.next_burst(self.index, time.monotonic() + timeout, BURST_GAP)
        if burst is not None:
            self.index = burst.next
        return burst

    def output_size(self):
        return os.path.getsize(self.output)

    def escape(self, result):
        """Sends Esc; returns seconds from the last Esc sent until the process is gone.
        A landing flushes the keys the game has not read: an Esc that came just
        before is lost, and sent again after a second (counted in result.esc_resent)."""
        for _ in range(3):
            sent = self.control.send_key("Escape")
            ready = select.select([self.pidfd], [], [], 1)[0]
            gone = time.monotonic_ns()
            if ready:
                return (gone - sent) / 1e9
            result.esc_resent += 1
        raise Missed(["esc-to-exit"], "%s: the game was still running after 3 Escs a second "
                     "apart" % self.tag)

    def exit_status(self):
        """Return the game's exit code, from the EXIT_CODE script writes to its timing log."""
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            with open(self.timing) as f:
                found = re.search(r"^H \S+ EXIT_CODE (\d+)$", f.read(), re.M)
            if found:
                return int(found.group(1))
            time.sleep(0.005)
        return None

    def close(self):
        end(self.pid, self.pidfd)


# ---------------------------------------------------------------- the runs

def summary(kinds):
    counts = {}
    for kind in kinds:
        counts[kind] = counts.get(kind, 0) + 1
    return ", ".join("%d %s" % (n, k) for k, n in sorted(counts.items()))


def idle_run(bench, tag, env=()):
    """Play 20 s with no keys from the first picture on, then take VmHWM and send Esc;
    the game's environment has the NAME=VALUE words of `env` too."""
    game = Game(bench, tag, env)
    try:
        picture_ns, cells = game.first_picture()
        result = IdleRun((picture_ns - game.exec_ns) / 1e9)
        _, cursor = game.capture()
        start = read_proc(game.pid)
        size0 = game.output_size()
        end_at = start.wall_ns / 1e9 + IDLE_SECONDS
        bursts, before = [], cells
        while True:
            burst = game.burst(end_at - time.monotonic())
            if burst is None:
                break
            after, after_cursor = game.capture()
            bursts.append(Burst(burst.first, burst.last, burst.data, classify(before, after),
                                before, after, after_cursor, cursor))
            before, cursor = after, after_cursor
        last = read_proc(game.pid)
        size1 = game.output_size()
        measure_idle(result, start, last, size1 - size0, bursts, picture_ns)
        result.hwm_kib = read_proc(game.pid).hwm_kib
        result.esc = game.escape(result)
        result.exit = game.exit_status()
        if result.step_bytes is None:
            raise Missed(["bytes-per-step"], "%s: no descent step seen in %.0f s"
                         % (tag, IDLE_SECONDS))
        return result
    finally:
        game.close()


def measure_idle(result, start, last, size, bursts, picture_ns):
    seconds = (last.wall_ns - start.wall_ns) / 1e9
    result.seconds = seconds
    result.cpu = (last.cpu_ns - start.cpu_ns) / (last.wall_ns - start.wall_ns)
    result.wakeups = (last.voluntary - start.voluntary) / seconds
    result.us_per_wakeup = ((last.cpu_ns - start.cpu_ns) / 1e3
                            / max(1, last.voluntary - start.voluntary))
    result.preempted = (last.involuntary - start.involuntary) / seconds
    result.bps = size / seconds
    result.bps_events = sum(len(b.data) for b in bursts) / seconds
    if start.writes is not None:
        result.writes = (last.writes - start.writes) / seconds
        result.bps_wchar = (last.written - start.written) / seconds
        result.writes_per_burst = (last.writes - start.writes) / max(1, len(bursts))
    result.unchanged = sum(len(b.data) for b in bursts if b.kind == "none") / seconds
    result.resets = sum(len(pane.attribute_resets(b.data)) for b in bursts)
    steps = [b for b in bursts if b.kind == "step"]
    if steps:
        result.step_bytes = statistics.median(len(b.data) for b in steps)
        typical = sorted(steps, key=lambda b: len(b.data))[len(steps) // 2]
        result.step_parts = ("%d B" % len(typical.data), stream.breakdown(typical.data))
        result.step_model = stream.hand_stream(typical.before, typical.after, typical.cursor)
    # the first piece's landing: the step that puts its bottom gem on row 20
    landing = next((b for b in steps if (20, 19) in gems(b.after)
                    and (20, 19) not in gems(b.before)), None)
    if landing is not None:
        result.fall_ticks = (landing.last - picture_ns) / 1e9 / TICK_S
    redraws = []
    for k, b in enumerate(bursts):
        if b.kind != "new-piece" or k == 0 or bursts[k - 1].kind != "step":
            continue
        if cell_text(b.after, SCORE_CELLS).strip() != "0":
            continue          # a match: the board changed
        charged, _ = stream.bytes_by_cell(b.data, *b.cursor_before)
        redraws.append(sum(n for cell, n in charged.items()
                           if cell not in PIECE_START and cell not in SCORE_CELLS))
    result.redraw = statistics.median(redraws) if redraws else None
    result.budget = len(bursts) / seconds     # one wake-up for each screen change
    result.kinds = summary(b.kind for b in bursts)


def key_run(bench, tag, tries, env=()):
    """Send Left keys between descent steps on a fresh game, then take VmHWM and send
    Esc: each Left 180 ms after the last output, followed 50 ms after its answer by a
    Right that puts the piece back."""
    game = Game(bench, tag, env)
    try:
        picture_ns, _ = game.first_picture()
        result = KeyRun((picture_ns - game.exec_ns) / 1e9)
        sizes, attempts = [], 0
        while len(sizes) < tries and attempts < tries * 3:
            attempts += 1
            if game.burst(2.0) is None:           # a descent step
                raise Missed(["bytes-left-key"], "%s: the game drew nothing for 2 s" % tag)
            while game.burst(0.180) is not None:  # a landing's pause and the new piece
                pass
            before, _ = game.capture()
            if not any(c == 19 for _, c in gems(before)):
                continue
            sent = game.control.send_key("Left")
            answer = game.burst(0.3)
            if answer is None:
                raise Missed(["bytes-left-key", "key-to-screen"],
                             "%s: Left drew nothing within 300 ms" % tag)
            after, cursor = game.capture()
            if not any(c == 17 for _, c in gems(after)):
                raise Missed(["bytes-left-key"], "%s: the burst after Left did not show the "
                             "piece moved (a step came first)" % tag)
            result.tmux_latency.append((answer.last - sent) / 1e9)
            result.resets += len(pane.attribute_resets(answer.data))
            sizes.append(len(answer.data))
            result.left_parts = ("%d B" % len(answer.data), stream.breakdown(answer.data))
            result.left_model = stream.hand_stream(before, after, cursor)
            time.sleep(0.05)
            game.control.send_key("Right")       # back to the column the stack is in
            if game.burst(0.3) is None:
                raise Missed(["bytes-left-key"], "%s: Right drew nothing within 300 ms" % tag)
        if len(sizes) < tries:
            raise Missed(["bytes-left-key"], "%s: only %d of %d Left tries found the piece "
                         "in its column" % (tag, len(sizes), tries))
        result.left_bytes = statistics.median(sizes)
        result.hwm_kib = read_proc(game.pid).hwm_kib
        result.esc = game.escape(result)
        result.exit = game.exit_status()
        result.script_latency = script_key_latencies(game)
        return result
    finally:
        game.close()


def script_key_latencies(game):
    """Time from script's logs each Left (ESC [ D) read by script to the last byte of its answer."""
    entries = read_timing(game.timing)
    with open(game.input, "rb") as f:
        typed = f.read()
    typed = typed[typed.index(b"\n") + 1:]           # the "Script started" line
    latencies, offset = [], 0
    for k, (when, kind, size) in enumerate(entries):
        if kind != "I":
            continue
        key = typed[offset:offset + size]
        offset += size
        if key != b"\x1b[D":
            continue
        last = None
        for when2, kind2, _ in entries[k + 1:]:
            if kind2 != "O" or (last is not None and when2 - last > BURST_GAP):
                break
            if last is None and when2 - when > 0.3:
                break
            last = when2
        if last is not None:
            latencies.append(last - when)
    return latencies


def short_run(bench, tag):
    """Starts, waits for the first picture and 150 ms, and sends Esc."""
    game = Game(bench, tag)
    try:
        picture_ns, _ = game.first_picture()
        time.sleep(0.15)                     # between the first picture and the first step
        result = Start((picture_ns - game.exec_ns) / 1e9, hwm_kib=read_proc(game.pid).hwm_kib)
        result.esc = game.escape(result)
        result.exit = game.exit_status()
        return result
    finally:
        game.close()
