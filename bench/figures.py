"""The figures bench/measure prints: a table of name, how it prints, its bound and
how it is measured, and the report made from it. Each line of the report reads

    name  value  target <bound>  PASS/FAIL (INFO for a line without a bound)  note
"""

import math
import statistics
import textwrap
from dataclasses import dataclass, field
from typing import Callable, List, Optional

from baselines import Baselines
from runs import STEP_TICKS, TICK_S, IDLE_SECONDS

STEP_S = STEP_TICKS * TICK_S
STEP_BOUND = 60                 # bytes of one descent step at 16 colours
LEFT_BOUND = 75                 # bytes of the answer to one Left
PEAK_BOUND_MIB = 2.0
WAKE_FACTOR = 1.25              # CPU a wake-up against the C loop's
# Measured with the curses painter on 2026-12-22 (README): no worse than these.
TODAY = {"key-to-screen": 0.22, "key-to-screen-tmux": 0.63, "esc-to-exit": 26.0,
         "start-up": 4.8}


@dataclass
class Results:
    binary: str
    idle: list = field(default_factory=list)        # runs.IdleRun
    keys: list = field(default_factory=list)        # runs.KeyRun
    idle_rgb: list = field(default_factory=list)    # the same with COLORTERM=truecolor
    keys_rgb: list = field(default_factory=list)
    short: list = field(default_factory=list)       # runs.Start
    baselines: Optional[Baselines] = None
    retried: List[str] = field(default_factory=list)  # why each retried run was retried

    def median(self, runs, name):
        values = [getattr(r, name) for r in runs if getattr(r, name) is not None]
        return statistics.median(values) if values else None

    def last(self, runs, name):
        values = [getattr(r, name) for r in runs if getattr(r, name) is not None]
        return values[-1] if values else None

    def every_start(self):
        return self.short + self.idle + self.keys


@dataclass
class Figure:
    name: str
    how: str                                       # how it is measured
    value: Callable[[Results], object]             # a number, a text, or None
    shown: str = "%s"                              # how a number prints
    target: Callable[[Results], str] = lambda r: "-"
    within: Optional[Callable[[float, Results], Optional[bool]]] = None   # None: INFO
    note: Callable[[Results], str] = lambda r: ""


def percentile(values, p):
    ordered = sorted(values)
    return ordered[max(0, math.ceil(p / 100 * len(ordered)) - 1)]


def latency(results, name, p=50):
    """Return the median over the runs of each run's median (or p-th percentile), in ms."""
    lists = [getattr(r, name) for r in results.keys if getattr(r, name)]
    if not lists:
        return None
    return statistics.median(percentile(v, p) if p != 50 else statistics.median(v)
                             for v in lists) * 1000


def wake_bound(results):
    wake = results.baselines.wake if results.baselines else None
    return wake.us_per_wakeup * WAKE_FACTOR if wake else None


def terminfo_note(results):
    hwm = results.median(results.idle + results.keys, "hwm_kib")
    base = results.baselines.hwm_kib.get("c-terminfo") if results.baselines else None
    if base is None:
        return "VmHWM %d kB" % hwm
    return "VmHWM %d kB; %.2f MiB above a C program that only loads terminfo" % (
        hwm, (hwm - base) / 1024)


def starts(results, name):
    return [getattr(r, name) for r in results.every_start()]


def latency_figure(name, key, how):
    return Figure(name, how, lambda r: latency(r, key), "%.3f ms",
                  lambda r: "<= %.2f ms" % TODAY[name], lambda v, r: v <= TODAY[name],
                  lambda r: "p95 %.3f ms; %d tries; no worse than on 2026-12-22"
                  % (latency(r, key, 95), sum(len(getattr(k, key)) for k in r.keys)))


def burst_figures(name, parts_name, model_name, runs, key, bound, how):
    """Return the bytes of a kind of burst, what they are made of, and the model's bytes."""
    of = lambda r: getattr(r, runs)
    model = lambda r: r.last(of(r), key + "_model")
    return [
        Figure(name, how, lambda r: r.median(of(r), key + "_bytes"), "%.0f B",
               lambda r: "<= %d B" % bound, lambda v, r: v <= bound),
        Figure("  " + parts_name, "a typical one of the last run, split by kind of byte",
               lambda r: (r.last(of(r), key + "_parts") or (None,))[0],
               note=lambda r: r.last(of(r), key + "_parts")[1]),
        Figure("  " + model_name,
               "a model, not a measurement: the bytes written by hand for the same change "
               "(changed cells, background colour only, colour kept between frames, "
               "cursor put back)",
               lambda r: "%d B" % len(model(r)) if model(r) is not None else None,
               note=lambda r: "model, not sent: %r" % model(r)),
    ]


FIGURES = [
    Figure("cpu-while-waiting",
           "first field of /proc/PID/schedstat (ns on a CPU) over the %.0f s without keys, "
           "from the first picture on, as a share of one core" % IDLE_SECONDS,
           lambda r: r.median(r.idle, "cpu") * 100, "%.4f %%", lambda r: "<= 0.0100 %",
           lambda v, r: v <= 0.01,
           lambda r: "median of %d runs" % len(r.idle)),
    Figure("cpu-per-wake-up",
           "the same CPU time over the voluntary context switches; bound: %.2f x the "
           "wake-floor loop's" % WAKE_FACTOR,
           lambda r: r.median(r.idle, "us_per_wakeup"), "%.0f us",
           lambda r: "<= %.0f us" % wake_bound(r) if wake_bound(r) else "no baseline",
           lambda v, r: v <= wake_bound(r) if wake_bound(r) else None,
           lambda r: "wake-floor %.0f us" % r.baselines.wake.us_per_wakeup
           if wake_bound(r) else "built without the C baselines"),
    Figure("wake-ups",
           "voluntary_ctxt_switches (/proc/PID/status) a second over the same time; "
           "bound: one for each step or new piece the pane showed",
           lambda r: r.median(r.idle, "wakeups"), "%.2f /s",
           lambda r: "<= %.2f /s" % r.median(r.idle, "budget"),
           lambda v, r: v <= r.median(r.idle, "budget") + 1e-9,
           lambda r: "one per step or new piece (steps %.2f/s); preempted %.2f/s"
           % (1 / STEP_S, r.median(r.idle, "preempted"))),
    Figure("bytes-per-second", "script's output bytes over the same time",
           lambda r: r.median(r.idle, "bps"), "%.1f B/s",
           lambda r: "<= %.1f B/s" % (STEP_BOUND / STEP_S),
           lambda v, r: v <= STEP_BOUND / STEP_S,
           lambda r: "%d B a step; %%output count %.1f B/s"
           % (STEP_BOUND, r.median(r.idle, "bps_events"))),
    Figure("  write-calls", "write() calls a second (/proc/PID/io syscw)",
           lambda r: r.median(r.idle, "writes"), "%.2f /s", note=lambda r:
           "%.1f write() calls a burst; wchar %.1f B/s"
           % (r.median(r.idle, "writes_per_burst"), r.median(r.idle, "bps_wchar"))),
    Figure("bytes-unchanged", "bytes of bursts after which the pane showed nothing new",
           lambda r: r.median(r.idle, "unchanged"), "%.1f B/s", lambda r: "0 B/s",
           lambda v, r: v == 0, lambda r: "bursts that changed nothing on the pane"),
    Figure("attribute-resets",
           "SGR sequences that reset every attribute, in all output after the first "
           "picture and before Esc, over every run",
           lambda r: sum(run.resets for run in r.idle + r.keys), "%d", lambda r: "0",
           lambda v, r: v == 0, lambda r: "%d runs" % len(r.idle + r.keys)),
    *burst_figures("bytes-per-step", "one-step-is", "step-by-hand", "idle", "step", STEP_BOUND,
                   "a burst that moved the piece down one row (median of the run)"),
    *burst_figures("bytes-left-key", "one-left-is", "left-by-hand", "keys", "left", LEFT_BOUND,
                   "the burst answering one Left keystroke (median of the run)"),
    Figure("bytes-per-step-rgb",
           "as bytes-per-step, with COLORTERM=truecolor: the colours as RGB values "
           "(CSI 38;2;r;g;b m and 48;2)", lambda r: r.median(r.idle_rgb, "step_bytes"),
           "%.0f B", note=lambda r: "one run; %s" % " ".join(
               (r.last(r.idle_rgb, "step_parts") or ("", ""))[1:])),
    Figure("bytes-left-key-rgb", "as bytes-left-key, with COLORTERM=truecolor",
           lambda r: r.median(r.keys_rgb, "left_bytes"), "%.0f B",
           note=lambda r: "one run; %s" % " ".join(
               (r.last(r.keys_rgb, "left_parts") or ("", ""))[1:])),
    Figure("bytes-redraw-nochange",
           "after a landing without a match the game draws the whole board again and, "
           "after its pause, the new piece: bytes of that burst spent on cells outside "
           "the new piece and the score",
           lambda r: r.median(r.idle, "redraw"), "%.0f B", lambda r: "0 B",
           lambda v, r: v == 0, lambda r: "bytes on cells outside the new piece and score"
           if r.median(r.idle, "redraw") is not None else "no landing without a match"),
    latency_figure("key-to-screen", "script_latency",
                   "script's timing log: from script reading the Left key to the last byte "
                   "of the answer; median of the runs' medians"),
    latency_figure("key-to-screen-tmux", "tmux_latency",
                   "from writing send-keys to tmux to the last %output of the answer"),
    Figure("esc-to-exit", "from writing send-keys Escape to tmux to the process being gone",
           lambda r: statistics.median(starts(r, "esc")) * 1000, "%.1f ms",
           lambda r: "<= %.0f ms" % TODAY["esc-to-exit"],
           lambda v, r: v <= TODAY["esc-to-exit"],
           lambda r: "p95 %.1f ms; %d tries; exit codes %s"
           % (percentile(starts(r, "esc"), 95) * 1000, len(starts(r, "esc")),
              sorted(set(starts(r, "exit")), key=str))),
    Figure("start-up",
           "from exec to the last byte of the first burst, which must hold the whole "
           "first picture (frames, field, piece)",
           lambda r: statistics.median(starts(r, "startup")) * 1000, "%.2f ms",
           lambda r: "<= %.1f ms" % TODAY["start-up"],
           lambda v, r: v <= TODAY["start-up"],
           lambda r: "p95 %.2f ms; %d starts"
           % (percentile(starts(r, "startup"), 95) * 1000, len(starts(r, "startup")))),
    Figure("peak-resident", "VmHWM, after the idle time and after the Left keys",
           lambda r: r.median(r.idle + r.keys, "hwm_kib") / 1024, "%.3f MiB",
           lambda r: "<= %.2f MiB" % PEAK_BOUND_MIB, lambda v, r: v <= PEAK_BOUND_MIB,
           terminfo_note),
    Figure("first-fall",
           "from the first picture to the step that puts the first piece on the floor "
           "(row 20), in ticks of 65536/1193180 s",
           lambda r: r.median(r.idle, "fall_ticks"), "%.1f ticks", lambda r: "180 ticks +-1",
           lambda v, r: abs(v - 180) <= 1,
           lambda r: "15 rows; %.3f s" % (r.median(r.idle, "fall_ticks") * TICK_S)
           if r.median(r.idle, "fall_ticks") is not None else "no landing seen"),
]


def hwm_baseline(name, what):
    return Figure("  hwm-" + name, what,
                  lambda r: r.baselines.hwm_kib[name] / 1024
                  if name in r.baselines.hwm_kib else None, "%.2f MiB",
                  note=lambda r: "VmHWM %d kB" % r.baselines.hwm_kib[name])


def curses_cell(k, what):
    return Figure("  ncurses-one-cell-%d" % k, "bytes ncurses sends for one changed cell",
                  lambda r: "%d B" % len(r.baselines.curses_bursts[k])
                  if r.baselines.curses_bursts else None,
                  note=lambda r: "%s: %r" % (what, r.baselines.curses_bursts[k]))


BASELINES = [
    Figure("  cat-echo-tmux", "`stty raw -echo; exec cat` under the same script and tmux",
           lambda r: statistics.median(r.baselines.cat_tmux) * 1000, "%.3f ms",
           note=lambda r: "p95 %.3f ms; send-keys to tmux seeing the echo"
           % (percentile(r.baselines.cat_tmux, 95) * 1000)),
    Figure("  cat-echo-script", "the same from script's log, key in to echo out",
           lambda r: statistics.median(r.baselines.cat_script) * 1000
           if r.baselines.cat_script else None, "%.3f ms"),
    hwm_baseline("c-plain", "VmHWM of a C program that only calls pause()"),
    hwm_baseline("c-terminfo", "of one that loads terminfo with setupterm and waits"),
    hwm_baseline("c-ncursesw", "of one with a coloured ncursesw screen"),
    hwm_baseline("c++-ncursesw", "the same built as C++ (libstdc++ linked)"),
    Figure("  wake-floor",
           "a C loop that sleeps in poll for one step and writes a step's bytes to the "
           "terminal: the CPU of waking up at all",
           lambda r: r.baselines.wake.share * 100 if r.baselines.wake else None, "%.4f %%",
           note=lambda r: "a C loop: poll %d ms, write a step's bytes; %.0f us a wake-up, "
           "%.2f wake-ups/s" % (r.baselines.wake.ms, r.baselines.wake.us_per_wakeup,
                                r.baselines.wake.wakeups)),
    curses_cell(1, "cell pair 9/9 -> 10/10"),
    curses_cell(2, "cell pair 10/10 -> 0/9"),
    curses_cell(3, "cell pair 0/9 -> 0/10, same fg"),
    Figure("  ncurses-unchanged", "bytes of a curses refresh with nothing changed",
           lambda r: "%d B" % r.baselines.curses_unchanged if r.baselines.curses_bursts
           else None, note=lambda r: "refresh with nothing changed"),
]

SHORT = [f for f in FIGURES if f.name in ("esc-to-exit", "start-up")] + [
    Figure("peak-resident", "VmHWM 150 ms after the first picture",
           lambda r: r.median(r.short, "hwm_kib") / 1024, "%.3f MiB",
           lambda r: "<= %.2f MiB" % PEAK_BOUND_MIB, lambda v, r: v <= PEAK_BOUND_MIB,
           lambda r: "VmHWM %d kB, 150 ms after the first picture" % r.median(r.short, "hwm_kib")),
]


def line(name, value, target, ok, note=""):
    verdict = "INFO" if ok is None else ("PASS" if ok else "FAIL")
    text = "%-24s %-22s target %-22s %s" % (name, value, target, verdict)
    print(text + ("  " + note if note else ""), flush=True)


def print_figure(figure, results):
    try:
        value = figure.value(results)
        if value is None:
            if figure.within is not None:
                line(figure.name, "n/a", figure.target(results), False, figure.note(results))
            return
        shown = figure.shown % value if not isinstance(value, str) else value
        ok = figure.within(value, results) if figure.within else None
        line(figure.name, shown, figure.target(results), ok, figure.note(results))
    except (ArithmeticError, AttributeError, IndexError, KeyError, TypeError, ValueError,
            statistics.StatisticsError) as error:
        # the runs lacked what this figure needs: say so and go on with the others
        line(figure.name, "n/a", "-", False if figure.within else None,
             "could not be worked out from the runs (%s: %s)" % (type(error).__name__, error))


def report(results, left_tries):
    print()
    print("trivel %s: %d runs of %.0f s without keys, %d runs of %d Left keys, %d Esc runs"
          % (results.binary, len(results.idle), IDLE_SECONDS, len(results.keys), left_tries,
             len(results.short)))
    for figure in FIGURES:
        print_figure(figure, results)
    if results.baselines is not None:
        print("baselines (what bounds the figures above)")
        for figure in BASELINES:
            print_figure(figure, results)
    print_retries(results)


def report_short(results):
    print()
    print("trivel %s: %d Esc runs only" % (results.binary, len(results.short)))
    for figure in SHORT:
        print_figure(figure, results)
    print_retries(results)


def print_retries(results):
    if results.retried:
        print("retried %d runs that missed a sample: %s"
              % (len(results.retried), "; ".join(results.retried)))
    else:
        print("retried no runs")
    resent = sum(run.esc_resent for run in results.every_start())
    if resent:
        print("sent Esc again %d times: a landing had flushed it" % resent)


def describe():
    """Describe the figures and how each is measured, for --help."""
    return "\n".join(textwrap.fill(f.how, 88, initial_indent="  %-22s " % f.name.strip(),
                                   subsequent_indent=" " * 25)
                     for f in FIGURES + BASELINES if not f.name.startswith("  ")
                     or f in BASELINES)
