"""What a run finds out, as small classes: a sample of /proc, a burst of output, and
the results of each kind of run."""

from dataclasses import dataclass, field
from typing import List, Optional


@dataclass
class Sample:
    """What /proc says of a process at one moment."""
    cpu_ns: int                  # time on a CPU (schedstat)
    wall_ns: int                 # CLOCK_MONOTONIC when read
    writes: Optional[int]        # write() calls (io syscw), None when unreadable
    written: Optional[int]       # bytes written (io wchar)
    voluntary: int               # context switches: waits
    involuntary: int             # and preemptions
    hwm_kib: int                 # peak resident memory


@dataclass
class Burst:
    """A burst of output and the pane before and after it."""
    first: int                   # monotonic ns
    last: int
    data: bytes
    kind: str                    # what classify() made of it
    before: dict
    after: dict
    cursor: tuple                # (row, column) after it
    cursor_before: tuple


@dataclass
class Start:
    """What every run measures: the start, the way out, the peak memory."""
    startup: float               # s from exec to the last byte of the first picture
    esc: float = 0.0             # s from Esc to the process gone
    exit: Optional[int] = None
    hwm_kib: int = 0
    esc_resent: int = 0          # Escs lost to a landing and sent again


@dataclass
class IdleRun(Start):
    seconds: float = 0.0
    cpu: float = 0.0             # share of one core
    wakeups: float = 0.0         # voluntary switches a second
    us_per_wakeup: float = 0.0
    preempted: float = 0.0
    budget: float = 0.0          # screen changes a second
    bps: float = 0.0             # script's output bytes a second
    bps_events: float = 0.0      # %output bytes a second
    writes: Optional[float] = None
    bps_wchar: Optional[float] = None
    writes_per_burst: Optional[float] = None
    unchanged: float = 0.0       # bytes a second of bursts that changed nothing
    resets: int = 0              # attribute resets after the first picture
    step_bytes: Optional[float] = None
    step_parts: Optional[tuple] = None
    step_model: Optional[bytes] = None
    fall_ticks: Optional[float] = None
    redraw: Optional[float] = None
    kinds: str = ""


@dataclass
class KeyRun(Start):
    tmux_latency: List[float] = field(default_factory=list)
    script_latency: List[float] = field(default_factory=list)
    left_bytes: float = 0.0
    left_parts: Optional[tuple] = None
    left_model: Optional[bytes] = None
    resets: int = 0
