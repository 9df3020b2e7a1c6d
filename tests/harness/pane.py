r"""A program in a tmux pane of its own: started, played with keys, read back as cells.

Every Pane is a private tmux server (its own socket, no configuration file) with one
window, killed on every way out of a `with` block. A test uses it like this:

    from pane import Pane, RESTORED

    with Pane(width=80, height=25) as pane:
        pane.start_game(binary, term="xterm", locale="C.UTF-8", log=True)
        pane.wait_text("TRIVEL")                      # polls; fails with the screen shown
        cell = pane.screen().cell(13, 3)              # column, row from 1: glyph and PC colours
        pane.send("Left")                             # tmux key names ...
        pane.send_bytes(b"\x1b[D")                    # ... or raw bytes
        pid = pane.game_pid()                         # process_state(pid) gives 'S', 'T' ...
        pane.send("Escape")
        assert pane.exit_status() == 2                # from the shell the game ran under
        assert pane.modes_after_exit() == RESTORED    # stty -a after the game
        sent = pane.output()                          # every byte the game wrote (log=True)

The game runs under `sh -c` (no job control: a stop from the keyboard is dropped by the
kernel) or, with job_control=True, under `bash` with `set -m`, where a stopped game
waits for Enter and then `fg`. The shell then shows EXIT=<status> where the game left
the cursor. control() attaches a control-mode client whose %output notifications are
time-stamped as they arrive, for measuring; to see the game's first byte, attach it
to a placeholder first:

        pane.run(["sleep", "600"]); control = pane.control(); index = control.mark()
        pane.start_game(binary)                       # takes the placeholder's place
        burst = control.next_burst(index, time.monotonic() + 3)   # the first picture
"""

import atexit
import contextlib
import io
import itertools
import os
import queue
import re
import shlex
import shutil
import signal
import subprocess
import tempfile
import termios
import threading
import time
from typing import NamedTuple

from pane_cells import (  # noqa: F401  (re-exported: a test needs only this module)
    BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHT_GREY, DARK_GREY, LIGHT_BLUE,
    LIGHT_GREEN, LIGHT_CYAN, LIGHT_RED, LIGHT_MAGENTA, YELLOW, WHITE, ALTERNATE_SCREEN,
    ANSI_TO_PC, Cell, Colour, PC_TO_ANSI, Pen, Screen, VGA, attribute_resets, rgb, sgr_colour)

PATIENCE = 8.0      # seconds a condition may take to come true on a busy machine
POLL = 0.03         # seconds between looks at the pane


# ---------------------------------------------------------------------------
# Processes and terminal modes.

def process_state(pid):
    """The state letter of a process ('R', 'S', 'T', 'Z' ...), or None when gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0]
    except (FileNotFoundError, ProcessLookupError):
        return None


def children(pid):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


MODES = ("icanon", "echo", "isig", "icrnl", "ixon")   # what a game must give back
RESTORED = {flag: True for flag in MODES}


def read_modes(text):
    """The modes a game must give back, from `stty -a` output."""
    words = set(text.split())
    return {flag: flag in words and f"-{flag}" not in words for flag in MODES}


def tty_modes(fd):
    iflag, _, _, lflag = termios.tcgetattr(fd)[:4]
    return {"icanon": bool(lflag & termios.ICANON), "echo": bool(lflag & termios.ECHO),
            "isig": bool(lflag & termios.ISIG), "icrnl": bool(iflag & termios.ICRNL),
            "ixon": bool(iflag & termios.IXON)}


def load():
    """How busy the machine is, for the words of a failure: a wait that ran out on a
    machine far busier than it has cores may be the machine's fault, not the game's."""
    with open("/proc/loadavg") as loadavg:
        one, five = loadavg.read().split()[:2]
    return f"load average {one} (1 min), {five} (5 min) on {os.cpu_count()} cores"


def wait(condition, what, timeout=PATIENCE, describe=lambda: ""):
    """Polls until condition() gives something true, and returns it; gives up with
    an AssertionError that names `what`, the load, and adds describe()."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up waiting for {what} after {timeout} s, {load()}{describe()}")
        time.sleep(POLL)


# ---------------------------------------------------------------------------
# The pane.

OPEN = set()   # panes not yet closed: an exit closes them all


@atexit.register
def close_all():
    for pane in list(OPEN):
        pane.close()


def close_on_signals():
    """Makes SIGTERM and SIGHUP end the program through its cleanups, so that no
    tmux server outlives it."""
    def leave(signum, frame):
        raise SystemExit(128 + signum)
    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, leave)

class Pane:
    """One tmux window of width x height on a private server."""

    serial = itertools.count()

    def __init__(self, width=80, height=25):
        self.width, self.height = width, height
        self.socket = f"trivel-{os.getpid()}-{next(self.serial)}"
        self.dir = tempfile.mkdtemp(prefix="trivel-pane-")
        self.stty_file = os.path.join(self.dir, "stty")
        self.status_file = os.path.join(self.dir, "status")
        self.log_file = os.path.join(self.dir, "output")
        self.binary = None
        self.game = None
        self.socket_path = os.path.join(os.environ.get("TMUX_TMPDIR") or "/tmp",
                                        f"tmux-{os.getuid()}", self.socket)
        self.started = False
        self.controls = []
        # tmux must speak UTF-8 whatever the caller's locale, and must not think it
        # is nested in a tmux or screen that may be running this; the game's colours
        # are the pane's, whatever the caller's terminal says of its own.
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("TMUX", "TMUX_PANE", "STY", "LINES", "COLUMNS", "COLORTERM")}
        self.env["LC_ALL"] = "C.UTF-8"
        OPEN.add(self)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # -- running ---------------------------------------------------------------
    def tmux(self, *args, check=True):
        result = subprocess.run(["tmux", "-u", "-L", self.socket, "-f", "/dev/null", *args],
                                stdin=subprocess.DEVNULL, capture_output=True, env=self.env,
                                timeout=20)
        if check and result.returncode != 0:
            raise AssertionError(f"tmux {' '.join(args)} failed: "
                                 f"{result.stderr.decode(errors='replace')}")
        return result.stdout.decode("utf-8", errors="replace")

    def run(self, argv, log=False, cwd=None):
        """Runs argv in the pane: the first time on a new server, then in place of
        whatever ran before. With log, every byte the pane receives goes to output()."""
        if self.started:
            self.tmux("respawn-pane", "-k", "-t", "trivel:0.0", "--", *argv)
            if log:
                self.tmux("pipe-pane", "-o", "-t", "trivel:0.0",
                          f"cat >> {shlex.quote(self.log_file)}")
            return self
        commands = ["set", "-s", "escape-time", "0", ";",
                    "set", "-g", "default-terminal", "tmux-256color", ";",
                    "set", "-g", "status", "off", ";",
                    "set", "-wg", "remain-on-exit", "on", ";",
                    "new-session", "-d", "-s", "trivel", "-c", cwd or self.dir,
                    "-x", str(self.width), "-y", str(self.height), "--", *argv, ";",
                    # a client that attaches leaves the size alone (tmux 3.3 fails
                    # on this option as a global one)
                    "set", "-w", "-t", "trivel:0", "window-size", "manual"]
        if log:  # same command queue: set before tmux reads the first output
            commands += [";", "pipe-pane", "-o", "-t", "trivel:0.0",
                         f"cat >> {shlex.quote(self.log_file)}"]
        self.started = True
        self.tmux(*commands)
        return self

    def game_script(self, binary, env, stdin="", before=""):
        """The game under sh, then its exit status and the terminal modes. The trap
        keeps the shell alive through a Ctrl-C, as an interactive shell would be
        (the game starts with the default action all the same). The shell's own
        messages ("Terminated" ...) go nowhere, so that what follows the game on
        the screen is EXIT=, where the game left its cursor; the game's own
        messages still reach the terminal."""
        stdin = f" < {shlex.quote(stdin)}" if stdin else ""
        return (f"ulimit -c 0; trap : INT; exec 3>&2 2>/dev/null; "
                f"{before}(exec env {env} {shlex.quote(binary)}{stdin} 2>&3 3>&-); "
                f"{self._after('$?')}")

    def job_control_script(self, binary, env, before=""):
        """The game as a job of bash with job control: in a process group of its own
        that the kernel lets stop. A stopped game is reported as STOPPED=148 and goes
        on with `fg` once a line is read. (bash needs its standard error on the
        terminal to hand the terminal to its jobs.)"""
        return (f"set -m; ulimit -c 0; "
                f"{before}env {env} {shlex.quote(binary)}; status=$?; "
                f'while [ "$status" -eq 148 ]; do echo "STOPPED=$status"; read go; fg; '
                f"status=$?; done; {self._after('$status')}")

    def _after(self, status):
        return (f'status={status}; echo "EXIT=$status"; '
                f"stty -a > {shlex.quote(self.stty_file)}; "
                f"echo $status > {shlex.quote(self.status_file)}; sleep 600")

    def start_game(self, binary, term="tmux-256color", locale="C.UTF-8", env="",
                   job_control=False, stdin="", before="", log=False):
        """Starts the game `binary` in the pane with TERM, LC_ALL and further
        environment (`env`, as NAME=value words); `before` is shell text run first."""
        self.binary = os.path.abspath(binary)
        words = f"TERM={shlex.quote(term)} LC_ALL={shlex.quote(locale)} {env}".strip()
        if job_control:
            if stdin:
                raise ValueError("a job-control game reads the pane")
            script = self.job_control_script(self.binary, words, before)
            argv = ["bash", "--norc", "--noprofile", "-c", script]
        else:
            argv = ["sh", "-c", self.game_script(self.binary, words, stdin, before)]
        return self.run(argv, log=log)

    def close(self):
        """Kills the server and whatever it runs; safe to call twice."""
        OPEN.discard(self)
        for control in self.controls:
            control.hang_up()
        if self.started:
            self.tmux("kill-server", check=False)
        for control in self.controls:
            control.reap()
        self.controls = []
        with contextlib.suppress(FileNotFoundError):  # tmux leaves it behind
            os.unlink(self.socket_path)
        if self.game and process_state(self.game) not in (None, "Z"):
            os.kill(self.game, signal.SIGKILL)
        shutil.rmtree(self.dir, ignore_errors=True)

    # -- looking ---------------------------------------------------------------
    def info(self, fmt):
        """A tmux format of the pane, such as "#{alternate_on}"."""
        return self.tmux("display", "-p", "-t", "trivel:0.0", fmt).strip()

    def capture(self):
        """The pane as `capture-pane -e -p -N` shows it."""
        return self.tmux("capture-pane", "-p", "-e", "-N", "-t", "trivel:0.0")

    def screen(self):
        text = self.capture()
        width, height = (int(v) for v in self.info("#{pane_width} #{pane_height}").split())
        return Screen.parse(text, width, height)

    def cursor(self):
        """(column, row) of the terminal's cursor, from 1."""
        x, y = (int(v) for v in self.info("#{cursor_x},#{cursor_y}").split(","))
        return x + 1, y + 1

    def alternate_screen(self):
        return self.info("#{alternate_on}") == "1"

    def describe(self):
        try:
            return f"; the screen:\n{self.screen().plain()}"
        except AssertionError as error:   # the server has gone
            return f"; no screen: {error}"

    def wait(self, condition, what, timeout=PATIENCE):
        """Polls until condition() gives something true, and returns it."""
        return wait(condition, what, timeout, self.describe)

    def wait_screen(self, problems, what, timeout=PATIENCE):
        """Polls until problems(screen) is empty; returns that screen."""
        deadline = time.monotonic() + timeout
        while True:
            screen = self.screen()
            found = problems(screen)
            if not found:
                return screen
            if time.monotonic() > deadline:
                raise AssertionError(f"gave up waiting for {what} after {timeout} s, {load()}:\n  " +
                                     "\n  ".join(found[:12]) + f"\nthe screen:\n{screen.plain()}")
            time.sleep(POLL)

    def wait_text(self, text, timeout=PATIENCE):
        """(column, row) where text shows once it does."""
        return self.wait(lambda: self.screen().find(text), repr(text), timeout)

    # -- playing ---------------------------------------------------------------
    def send(self, *keys):
        """Keys by tmux name: "Left", "Escape", "C-c", "Space", "Enter" ..."""
        self.tmux("send-keys", "-t", "trivel:0.0", *keys)

    def send_bytes(self, data):
        """Raw bytes, as a terminal would send them."""
        if data:
            self.tmux("send-keys", "-t", "trivel:0.0", "-H", *(f"{b:02x}" for b in data))

    def resize(self, width, height):
        self.tmux("resize-window", "-t", "trivel:0", "-x", str(width), "-y", str(height))

    def is_game(self, pid):
        """True when the process runs the game's binary (OSError when it has gone)."""
        return os.path.realpath(f"/proc/{pid}/exe") == os.path.realpath(self.binary)

    def game_pid(self):
        """The game's process, a child of the pane's shell."""
        shell = int(self.info("#{pane_pid}"))

        def find():
            for pid in children(shell):
                try:
                    if self.is_game(pid):
                        return pid
                except OSError:
                    pass
            return None
        self.game = self.wait(find, "the game process")
        return self.game

    def output(self):
        """Every byte the pane received since the start (start with log=True)."""
        try:
            with open(self.log_file, "rb") as log:
                return log.read()
        except FileNotFoundError:
            return b""

    def _written(self, path, what):
        def read():
            try:
                with open(path) as file:
                    text = file.read()
                return text if text.endswith("\n") else ""
            except FileNotFoundError:
                return ""
        return self.wait(read, what)

    def exit_status(self):
        """The game's exit status, as the shell saw it (128 + n for signal n)."""
        return int(self._written(self.status_file, "the game's exit status"))

    def modes_after_exit(self):
        """The terminal modes when the game had ended, from `stty -a`."""
        self._written(self.status_file, "the game's exit status")
        with open(self.stty_file) as stty:
            return read_modes(stty.read())

    def pane_modes(self):
        """The terminal modes of the pane now."""
        fd = os.open(self.info("#{pane_tty}"), os.O_RDONLY | os.O_NOCTTY)
        try:
            return tty_modes(fd)
        finally:
            os.close(fd)

    def tty(self):
        """The path of the pane's terminal."""
        return self.info("#{pane_tty}")

    def control(self):
        """A control-mode client on this server, which sees the pane's output."""
        control = Control(self)
        self.controls.append(control)
        return control


# ---------------------------------------------------------------------------
# A control-mode client: the pane's output as time-stamped events.

class Burst(NamedTuple):
    first: int       # monotonic ns of the first %output
    last: int        # and of the last
    data: bytes
    next: int        # the event index after it


class Control:
    """`tmux -C attach`: every %output of the pane stamped with the monotonic clock
    as it arrives (tmux has read those bytes from the pane), and commands whose
    answers come back on the same stream."""

    def __init__(self, pane):
        self.pane = pane
        self.events = []                 # (monotonic ns, bytes) of the pane's output
        self.changed = threading.Condition()
        self.replies = queue.Queue()
        self.late = 0                    # replies still owed to commands that timed out
        self.client = subprocess.Popen(
            ["tmux", "-u", "-L", pane.socket, "-f", "/dev/null", "-C", "attach-session",
             "-t", "trivel"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, bufsize=0, env=pane.env)
        self.target = pane.info("#{pane_id}")
        threading.Thread(target=self._read, daemon=True).start()
        self.command("refresh-client")   # the attach's own block has gone by now

    def _read(self):
        stream = io.BufferedReader(self.client.stdout, 65536)
        prefix = ("%%output %s " % self.target).encode()
        block = None
        for line in iter(stream.readline, b""):
            now = time.monotonic_ns()
            if line.startswith(prefix):
                data = re.sub(rb"\\([0-7]{3})", lambda m: bytes([int(m.group(1), 8)]),
                              line[len(prefix):].rstrip(b"\n"))
                with self.changed:
                    self.events.append((now, data))
                    self.changed.notify_all()
            elif line.startswith(b"%begin "):
                block = [] if line.split()[-1] == b"1" else None
            elif line.startswith((b"%end ", b"%error ")):
                if block is not None:
                    self.replies.put((line.startswith(b"%end "), block))
                block = None
            elif block is not None:
                block.append(line.rstrip(b"\n"))
        with self.changed:
            self.changed.notify_all()

    def answer(self, text):
        """The reply to the command just sent. tmux answers in order, so the late
        replies of commands that timed out come first and are dropped."""
        while True:
            try:
                ok, lines = self.replies.get(timeout=5)
            except queue.Empty:
                self.late += 1
                raise AssertionError("tmux did not answer %r within 5 s" % text) from None
            if not self.late:
                return ok, lines
            self.late -= 1

    def command(self, text):
        """Sends one command; returns its output lines (bytes)."""
        self.client.stdin.write(text.encode() + b"\n")
        ok, lines = self.answer(text)
        if not ok:
            raise AssertionError("tmux %r: %s" % (text, b" ".join(lines).decode()))
        return lines

    def send_key(self, key):
        """Sends a key by name; returns the monotonic ns just before it went to tmux."""
        line = "send-keys -t %s %s" % (self.target, key)
        sent = time.monotonic_ns()
        self.client.stdin.write(line.encode() + b"\n")
        self.answer(line)
        return sent

    def screen(self):
        lines = self.command("capture-pane -p -e -N -t %s" % self.target)
        text = b"\n".join(lines).decode("utf-8", errors="replace")
        return Screen.parse(text, self.pane.width, self.pane.height)

    def cursor(self):
        """(column, row) of the pane's cursor, from 1."""
        line = self.command("display-message -p -t %s '#{cursor_x},#{cursor_y}'" % self.target)
        x, y = (int(v) for v in line[0].split(b","))
        return x + 1, y + 1

    def mark(self):
        """The index the next event will have."""
        with self.changed:
            return len(self.events)

    def next_burst(self, index, deadline, gap=0.050):
        """Waits for output at or after event `index`, then for `gap` seconds of quiet.
        Returns a Burst, or None at the deadline (monotonic seconds)."""
        gap_ns = int(gap * 1e9)
        with self.changed:
            while len(self.events) <= index:
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self.changed.wait(left)
            end = index + 1
            while True:
                while (end < len(self.events)
                       and self.events[end][0] - self.events[end - 1][0] <= gap_ns):
                    end += 1
                if end < len(self.events):
                    break                      # a later event is past the gap
                left = self.events[end - 1][0] / 1e9 + gap - time.monotonic()
                if left <= 0:
                    break
                self.changed.wait(left)
            chunk = self.events[index:end]
        return Burst(chunk[0][0], chunk[-1][0], b"".join(d for _, d in chunk), end)

    def hang_up(self):
        with contextlib.suppress(OSError):
            self.client.stdin.close()

    def reap(self):
        try:
            self.client.wait(timeout=2)
        except subprocess.TimeoutExpired:
            self.client.kill()
            self.client.wait()
