#!/usr/bin/env python3
"""End-to-end tests of the trivel binary on real terminals.

Every test that needs a screen runs the game in tmux on a server of its own and
reads the screen back cell by cell from `capture-pane -e`. The game runs under
`sh -c`, which leaves the terminal as the game left it, and the shell then records
the exit status and `stty -a`, so that a broken way out shows.

Usage: terminal_test.py PATH-TO-TRIVEL [unittest arguments, e.g. a test class]
"""

import contextlib
import fcntl
import itertools
import os
import re
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest
from typing import NamedTuple, Union

GAME = ""            # the binary under test, from the command line
PATIENCE = 8.0       # seconds a condition may take to come true on a busy machine
POLL = 0.03          # seconds between looks at the screen
GAME_ENV = "TERM=tmux-256color LC_ALL=C.UTF-8"

# tmux itself must speak UTF-8 whatever the caller's locale, and must not think it
# is nested in the tmux that may be running these tests.
TMUX_ENV = {k: v for k, v in os.environ.items() if k not in ("TMUX", "TMUX_PANE")}
TMUX_ENV["LC_ALL"] = "C.UTF-8"

# ---------------------------------------------------------------------------
# Cells: what `capture-pane -e -p -N` shows, one glyph with its attributes.

Colour = Union[int, str, None]  # SGR number (30-37, 90-97 or 40-47, 100-107), "38;5;n", or None


class Cell(NamedTuple):
    glyph: str
    fg: Colour = None
    bg: Colour = None
    bold: bool = False
    reverse: bool = False
    acs: bool = False                  # drawn from the line-drawing set (SO ... SI)
    other: frozenset = frozenset()     # any further attribute (underline, blink ...)

    def look(self):
        return (self.fg, self.bg, self.bold, self.reverse)

    def shows_as(self, other):
        """Looks the same: the foreground of a plain space cannot be seen (a terminal
        that erases a run of cells may leave it at the default)."""
        if self.glyph == " " and not self.reverse:
            return other.glyph == " " and not other.reverse and (self.bg, self.acs, self.other) \
                == (other.bg, other.acs, other.other)
        return self == other


SGR = re.compile(r"\x1b\[([0-9;:]*)m")
OTHER_ON = {2: "dim", 3: "italic", 4: "underline", 5: "blink", 8: "hidden", 9: "strike"}
OTHER_OFF = {22: "dim", 23: "italic", 24: "underline", 25: "blink", 28: "hidden", 29: "strike"}


class Pen:
    """The attributes in force while reading a capture: tmux writes only changes."""

    def __init__(self):
        self.reset()
        self.acs = False

    def reset(self):
        self.fg = self.bg = None
        self.bold = self.reverse = False
        self.other = set()

    def apply(self, params):
        codes = [int(p.split(":")[0]) if p else 0 for p in params.split(";")]
        i = 0
        while i < len(codes):
            code = codes[i]
            if code == 0:
                self.reset()
            elif code == 1:
                self.bold = True
            elif code == 7:
                self.reverse = True
            elif code == 27:
                self.reverse = False
            elif 30 <= code <= 37 or 90 <= code <= 97:
                self.fg = code
            elif code == 39:
                self.fg = None
            elif 40 <= code <= 47 or 100 <= code <= 107:
                self.bg = code
            elif code == 49:
                self.bg = None
            elif code in (38, 48):
                size = 3 if codes[i + 1] == 5 else 5
                value = ";".join(str(c) for c in codes[i:i + size])
                if code == 38:
                    self.fg = value
                else:
                    self.bg = value
                i += size - 1
            elif code in OTHER_ON:
                self.other.add(OTHER_ON[code])
            elif code in OTHER_OFF:
                self.other.discard(OTHER_OFF[code])
                if code == 22:
                    self.bold = False
            else:
                raise ValueError(f"unknown SGR code {code} in {params!r}")
            i += 1

    def cell(self, glyph):
        return Cell(glyph, self.fg, self.bg, self.bold, self.reverse, self.acs,
                    frozenset(self.other))


class Screen:
    """A captured screen; columns and rows count from 1, as the game counts them."""

    def __init__(self, rows):
        self.rows = rows

    @classmethod
    def parse(cls, text, width, height):
        pen = Pen()
        rows = []
        for line in text.split("\n")[:height]:
            row = []
            i = 0
            while i < len(line):
                ch = line[i]
                if ch == "\x1b":
                    match = SGR.match(line, i)
                    if not match:
                        raise ValueError(f"unexpected escape sequence {line[i:i + 12]!r}")
                    pen.apply(match.group(1))
                    i = match.end()
                    continue
                if ch in "\x0e\x0f":
                    pen.acs = ch == "\x0e"
                else:
                    row.append(pen.cell(ch))
                i += 1
            rows.append((row + [Cell(" ")] * width)[:width])
        rows += [[Cell(" ")] * width for _ in range(height - len(rows))]
        return cls(rows)

    def cell(self, column, row):
        return self.rows[row - 1][column - 1]

    def text(self, row, first=1, last=None):
        cells = self.rows[row - 1]
        return "".join(c.glyph for c in cells[first - 1:last])

    def plain(self):
        return "\n".join(f"{n:2} {self.text(n)}" for n in range(1, len(self.rows) + 1))

    def find(self, text):
        """(column, row) where text starts, or None."""
        for n in range(1, len(self.rows) + 1):
            at = self.text(n).find(text)
            if at >= 0:
                return at + 1, n
        return None


# ---------------------------------------------------------------------------
# The picture the game draws, as a table.
#
# Frame letters stand for a frame part, drawn from the glyph set of the terminal:
# '<' upper left, '>' upper right, '[' lower left, ']' lower right, '=' across,
# '|' down. Any other character is itself. A one-character text fills the area.

LAYOUT = [
    # look,     columns, rows,    text
    ("score",   30, 45,  1, 1,   "<=== SCORE ====>"),
    ("score",   30, 30,  2, 4,   "|"),
    ("score",   31, 44,  2, 4,   " "),
    ("score",   45, 45,  2, 4,   "|"),
    ("score",   30, 45,  5, 5,   "[==============]"),
    ("frame",   10, 14,  1, 1,   "<===="),
    ("header",  15, 22,  1, 1,   " TRIVEL "),
    ("frame",   23, 27,  1, 1,   "====>"),
    ("frame",   10, 10,  2, 21,  "|"),
    ("frame",   27, 27,  2, 21,  "|"),
    ("frame",   10, 27, 22, 22,  "[================]"),
    ("grey",    11, 26,  2, 2,   " "),
    ("grey",    11, 26, 21, 21,  " "),
    ("grey",    11, 12,  3, 20,  " "),
    ("grey",    25, 26,  3, 20,  " "),
    ("field",   13, 24,  3, 20,  " "),
    ("outside",  1,  9,  1, 25,  " "),
    ("outside", 28, 29,  1, 22,  " "),
    ("outside", 30, 45,  6, 22,  " "),
    ("outside", 46, 80,  1, 22,  " "),
    ("outside", 10, 80, 23, 23,  " "),
    ("outside", 10, 59, 24, 24,  " "),   # the score goes to columns 60-64
    ("outside", 65, 80, 24, 24,  " "),
    ("outside", 10, 80, 25, 25,  " "),
]

FIELD_COLUMNS = range(13, 25)   # screen columns of the black playing field
FIELD_ROWS = range(3, 21)

# (fg, bg, bold, reverse) of each part, by the kind of terminal. Outside the windows
# the game writes light grey on black, which curses may leave as the terminal's
# default colours where it has not drawn since clearing the screen.
BLANK = [(37, 40, False, False), (None, None, False, False)]
LOOK_16 = {"score": (30, 47, False, False), "frame": (93, 44, False, False),
           "header": (91, 44, False, False), "grey": (30, 47, False, False),
           "field": (30, 40, False, False), "outside": BLANK}
LOOK_8 = {"score": (30, 47, False, False), "frame": (33, 44, True, False),
          "header": (31, 44, True, False), "grey": (30, 47, False, False),
          "field": (30, 40, False, False), "outside": BLANK}
# Without colours the window kit maps light grey backgrounds to reverse video,
# bright yellow to bright white (bold) and light red to plain grey.
LOOK_MONO = {"score": (None, None, False, True), "frame": (None, None, True, False),
             "header": (None, None, False, False), "grey": (None, None, False, True),
             "field": (None, None, False, False), "outside": (None, None, False, False)}

# Looks a gem may have: a space on a bright background (fg the same colour), on a
# dark one with 8 colours, in reverse video without colours.
GEMS_16 = {(bg - 10, bg, False, False) for bg in range(101, 107)}
GEMS_8 = {(bg - 10, bg, False, False) for bg in range(41, 47)}
GEMS_MONO = {(None, None, bold, True) for bold in (False, True)}

UTF8_FRAME = {c: (g, False) for c, g in zip("<>[]=|", "╒╕╘╛═│")}
ACS_FRAME = {c: (g, True) for c, g in zip("<>[]=|", "lkmjqx")}  # VT100 line drawing


def expected_picture(look, frame):
    """{(column, row): [Cell, ...]} for the fixed part of the picture: the cells
    each position may show."""
    cells = {}
    for part, left, right, top, bottom, text in LAYOUT:
        looks = look[part] if isinstance(look[part], list) else [look[part]]
        for row in range(top, bottom + 1):
            for column in range(left, right + 1):
                char = text if len(text) == 1 else text[column - left]
                glyph, acs = frame.get(char, (char, False))
                cells[column, row] = [Cell(glyph, *one, acs) for one in looks]
    return cells


def picture_problems(screen, look, frame, gems):
    """What differs from the picture: the field may hold gems in `gems` looks."""
    problems = []
    for (column, row), wants in expected_picture(look, frame).items():
        got = screen.cell(column, row)
        if any(got.shows_as(want) for want in wants):
            continue
        want = wants[0]
        in_field = column in FIELD_COLUMNS and row in FIELD_ROWS
        if in_field and got.glyph == " " and got.look() in gems and not got.other:
            continue
        problems.append(f"({column},{row}) is {got}, not {want}")
    return problems


def gems_in_field(screen, gems):
    """{(first screen column, row): look} of the gems in the field, two cells each."""
    found = {}
    for row in FIELD_ROWS:
        for column in range(13, 25, 2):
            left, right = screen.cell(column, row), screen.cell(column + 1, row)
            if left.look() in gems or right.look() in gems:
                found[column, row] = left.look() if left == right else ("torn", left, right)
    return found


class Piece(NamedTuple):
    column: int      # first screen column
    top: int         # screen row of the top gem
    looks: tuple     # looks of the gems, top to bottom


def falling_piece(screen, gems, landed=()):
    """The only piece in the field apart from the `landed` cells, or None."""
    found = {k: v for k, v in gems_in_field(screen, gems).items() if k not in landed}
    columns = {column for column, _ in found}
    if len(found) != 3 or len(columns) != 1:
        return None
    column = columns.pop()
    rows = sorted(row for _, row in found)
    if rows != list(range(rows[0], rows[0] + 3)):
        return None
    looks = tuple(found[column, row] for row in rows)
    if any(isinstance(look[0], str) for look in looks):
        return None
    return Piece(column, rows[0], looks)


# ---------------------------------------------------------------------------
# tmux on a server of its own.

def read_modes(text):
    """The five modes a game must give back, from `stty -a` output."""
    words = set(text.split())
    return {flag: flag in words and f"-{flag}" not in words
            for flag in ("icanon", "echo", "isig", "icrnl", "ixon")}


def tty_modes(fd):
    iflag, _, _, lflag = termios.tcgetattr(fd)[:4]
    return {"icanon": bool(lflag & termios.ICANON), "echo": bool(lflag & termios.ECHO),
            "isig": bool(lflag & termios.ISIG), "icrnl": bool(iflag & termios.ICRNL),
            "ixon": bool(iflag & termios.IXON)}


RESTORED = {"icanon": True, "echo": True, "isig": True, "icrnl": True, "ixon": True}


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


class Terminal:
    """An 80x25 (or other) tmux window on a private server, running one script."""

    serial = itertools.count()

    def __init__(self, test, width=80, height=25):
        self.test = test
        self.width, self.height = width, height
        self.socket = f"trivel-e2e-{os.getpid()}-{next(self.serial)}"
        self.dir = tempfile.mkdtemp(prefix="trivel-e2e-")
        self.stty_file = os.path.join(self.dir, "stty")
        self.log_file = os.path.join(self.dir, "output")
        self.game = None
        self.socket_path = ""
        test.addCleanup(self.close)

    # -- running ---------------------------------------------------------------
    def tmux(self, *args, check=True):
        result = subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args],
                                stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                env=TMUX_ENV, timeout=20)
        if check and result.returncode != 0:
            raise AssertionError(f"tmux {' '.join(args)} failed: {result.stderr}")
        return result.stdout

    def game_script(self, env=GAME_ENV, stdin="", before=""):
        """The game under sh, then its exit status and the terminal modes. The trap
        keeps the shell alive through a Ctrl-C, as an interactive shell would be
        (the game starts with the default action all the same). The shell's own
        messages ("Terminated" ...) go nowhere, so that what follows the game on
        the screen is EXIT=, where the game left its cursor; the game's own
        messages still reach the terminal."""
        stdin = f" < {shlex.quote(stdin)}" if stdin else ""
        return (f"ulimit -c 0; trap : INT; exec 3>&2 2>/dev/null; "
                f"{before}(exec env {env} {shlex.quote(GAME)}{stdin} 2>&3 3>&-); "
                f'echo "EXIT=$?"; stty -a > {shlex.quote(self.stty_file)}; sleep 600')

    def start(self, script=None, argv=None, log=False, **script_args):
        argv = argv or ["sh", "-c", script or self.game_script(**script_args)]
        commands = ["set", "-s", "escape-time", "0", ";",
                    "set", "-g", "default-terminal", "tmux-256color", ";",
                    "new-session", "-d", "-s", "trivel", "-c", self.dir,
                    "-x", str(self.width), "-y", str(self.height), "--", *argv]
        if log:  # same command queue: set before tmux reads the first output
            commands += [";", "pipe-pane", "-o", "-t", "trivel:0.0",
                         f"cat >> {shlex.quote(self.log_file)}"]
        self.tmux(*commands)
        self.socket_path = self.tmux("display", "-p", "#{socket_path}").strip()
        return self

    def close(self):
        self.tmux("kill-server", check=False)
        if self.socket_path:  # tmux leaves it behind
            with contextlib.suppress(FileNotFoundError):
                os.unlink(self.socket_path)
        if self.game and process_state(self.game) not in (None, "Z"):
            os.kill(self.game, signal.SIGKILL)
        shutil.rmtree(self.dir, ignore_errors=True)

    # -- looking ---------------------------------------------------------------
    def info(self, fmt):
        """A tmux format of the pane, such as "#{alternate_on}"."""
        return self.tmux("display", "-p", "-t", "trivel:0.0", fmt).strip()

    def screen(self):
        text = self.tmux("capture-pane", "-p", "-e", "-N", "-t", "trivel:0.0")
        width, height = (int(v) for v in self.info("#{pane_width} #{pane_height}").split())
        return Screen.parse(text, width, height)

    def cursor(self):
        return tuple(int(v) for v in self.info("#{cursor_x},#{cursor_y}").split(","))

    def wait(self, condition, what, timeout=PATIENCE):
        """Polls until condition() gives something true, and returns it."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"gave up waiting for {what}; the screen:\n"
                                     f"{self.screen().plain()}")
            time.sleep(POLL)

    def wait_screen(self, problems, what, timeout=PATIENCE):
        """Polls until problems(screen) is empty; returns that screen."""
        deadline = time.monotonic() + timeout
        while True:
            screen = self.screen()
            found = problems(screen)
            if not found:
                return screen
            if time.monotonic() > deadline:
                raise AssertionError(f"gave up waiting for {what}:\n  " +
                                     "\n  ".join(found[:12]) + f"\nthe screen:\n{screen.plain()}")
            time.sleep(POLL)

    def wait_text(self, text, timeout=PATIENCE):
        return self.wait(lambda: self.screen().find(text), repr(text), timeout)

    def game_pid(self):
        """The trivel process under the pane's shell."""
        shell = int(self.info("#{pane_pid}"))
        binary = os.path.realpath(GAME)

        def find():
            for pid in children(shell):
                try:
                    if os.path.realpath(f"/proc/{pid}/exe") == binary:
                        return pid
                except OSError:
                    pass
            return None
        self.game = self.wait(find, "the game process")
        return self.game

    def send(self, *keys):
        self.tmux("send-keys", "-t", "trivel:0.0", *keys)

    def output(self):
        try:
            with open(self.log_file, "rb") as log:
                return log.read()
        except FileNotFoundError:
            return b""

    def modes_after_exit(self):
        def written():
            try:
                with open(self.stty_file) as stty:
                    return stty.read()
            except FileNotFoundError:
                return ""
        return read_modes(self.wait(written, "stty -a after the game"))

    def pane_modes(self):
        fd = os.open(self.info("#{pane_tty}"), os.O_RDONLY | os.O_NOCTTY)
        try:
            return tty_modes(fd)
        finally:
            os.close(fd)


# ---------------------------------------------------------------------------
# Shared checks.

class TerminalCase(unittest.TestCase):
    maxDiff = None

    def terminal(self, **kwargs):
        return Terminal(self, **kwargs)

    def wait_picture(self, term, look=LOOK_16, frame=UTF8_FRAME, gems=GEMS_16):
        return term.wait_screen(lambda s: picture_problems(s, look, frame, gems),
                                "the start-up picture")

    def wait_piece(self, term, gems=GEMS_16, landed=(), what="a falling piece",
                   where=lambda piece: True):
        found = []

        def problems(screen):
            piece = falling_piece(screen, gems, landed)
            found[:] = [piece]
            return [] if piece and where(piece) else [f"{what}: found {piece}"]
        term.wait_screen(problems, what)
        return found[0]

    def assert_piece_moves(self, term, when):
        """The game still answers the keys: a sideways key moves the falling piece."""
        piece = self.wait_piece(term)
        term.send("Left" if piece.column > 13 else "Right")
        self.wait_piece(term, what=f"the piece moving {when}",
                        where=lambda p: p.column != piece.column)

    def assert_exit(self, term, code):
        """The shell went on with the exit status; the picture and the modes are back."""
        at = term.wait_text(f"EXIT={code}")
        screen = term.screen()
        for column, row, glyph in ((10, 1, "╒"), (27, 1, "╕"), (10, 22, "╘"), (27, 22, "╛")):
            self.assertEqual(screen.cell(column, row).glyph, glyph, f"frame at ({column},{row})")
        self.assertEqual(screen.text(1, 15, 22), " TRIVEL ")
        self.assertEqual(term.info("#{alternate_on}"), "0")
        self.assertEqual(term.modes_after_exit(), RESTORED)
        return at, screen


# ---------------------------------------------------------------------------
# The tests.

class PictureTest(TerminalCase):
    # name, environment, looks, frame glyphs, gem looks
    TERMINALS = [
        ("16 colours", "TERM=tmux-256color LC_ALL=C.UTF-8", LOOK_16, UTF8_FRAME, GEMS_16),
        ("8 colours", "TERM=xterm LC_ALL=C.UTF-8", LOOK_8, UTF8_FRAME, GEMS_8),
        ("no colours", "TERM=vt100 LC_ALL=C.UTF-8", LOOK_MONO, UTF8_FRAME, GEMS_MONO),
        ("C locale", "TERM=tmux-256color LC_ALL=C", LOOK_16, ACS_FRAME, GEMS_16),
    ]

    def test_start_up_picture_cell_by_cell(self):
        for name, env, look, frame, gems in self.TERMINALS:
            with self.subTest(name):
                term = self.terminal().start(env=env)
                screen = self.wait_picture(term, look, frame, gems)
                piece = falling_piece(screen, gems)
                self.assertIsNotNone(piece, screen.plain())
                self.assertEqual(piece.column, 19, "the piece enters in column 3 of the well")
                self.assertEqual(term.cursor(), (12, 19))
                self.assertEqual(term.info("#{alternate_on}"), "0")

    def test_a_new_piece_enters_at_rows_3_to_5(self):
        term = self.terminal().start()
        piece = self.wait_piece(term)
        self.assertEqual((piece.column, piece.top), (19, 3))

    # terminal, what no cell may show, what some cell must show
    LIMITS = [
        ("8 colours",
         lambda c: c.fg in range(90, 98) or c.bg in range(100, 108)
         or isinstance(c.fg, str) or isinstance(c.bg, str),
         lambda c: c.bold and c.fg == 33 and c.bg == 44),
        ("no colours", lambda c: c.fg is not None or c.bg is not None, lambda c: c.reverse),
        ("C locale", lambda c: ord(c.glyph) > 0x7E, lambda c: c.acs and c.glyph == "k"),
    ]

    def test_what_each_kind_of_terminal_cannot_show_is_never_sent(self):
        terminals = {name: rest for name, *rest in self.TERMINALS}
        for name, forbidden, wanted in self.LIMITS:
            with self.subTest(name):
                env, look, frame, gems = terminals[name]
                term = self.terminal().start(env=env)
                screen = self.wait_picture(term, look, frame, gems)
                cells = [c for row in screen.rows for c in row]
                self.assertEqual([c for c in cells if forbidden(c)][:5], [])
                self.assertTrue(any(wanted(c) for c in cells))


class KeysTest(TerminalCase):
    # keys sent, first screen column of the piece afterwards
    MOVES = [
        (["Left"], 17),
        (["Right", "Right"], 21),
        (["Right", "Right", "Right"], 23),   # the right wall stops it at column 5
        (["Left"] * 6, 13),                  # the left wall at column 0
    ]

    def test_moves_rotation_and_drop(self):
        term = self.terminal().start()
        piece = self.wait_piece(term, where=lambda p: p.column == 19)
        for keys, column in self.MOVES:
            term.send(*keys)
            moved = self.wait_piece(term, what=f"the piece at column {column} after {keys}",
                                    where=lambda p, c=column: p.column == c)
            self.assertEqual(moved.looks, piece.looks, "the gems changed while moving")
            self.assertEqual(picture_problems(term.screen(), LOOK_16, UTF8_FRAME, GEMS_16), [])
            piece = moved

        top, middle, bottom = piece.looks
        for presses, looks in ((1, (bottom, top, middle)), (2, (top, middle, bottom))):
            term.send(*["Up"] * presses)
            piece = self.wait_piece(term, what=f"gems cycled to {looks}",
                                    where=lambda p, want=looks: p.looks == want and p.column == 13)

        term.send("Down", "Down")
        landed = {(13, row): look for row, look in zip((18, 19, 20), piece.looks)}
        if len(set(piece.looks)) == 1:  # three equal gems: a line that vanishes at once
            landed, score = {}, "    1"
        else:
            score = "    0"
        screen = term.wait_screen(
            lambda s: [] if {k: v for k, v in gems_in_field(s, GEMS_16).items() if k[0] == 13}
            == landed and s.text(24, 60, 64) == score else ["not yet landed"],
            f"the piece on the floor, rows 18-20 of column 13, score {score!r}")
        self.assertEqual(screen.text(24, 60, 64), score)
        self.wait_piece(term, landed=landed, what="the next piece in column 3",
                        where=lambda p: p.column == 19)


class KeyExitsTest(TerminalCase):
    def test_escape_ends_with_2_and_the_shell_goes_on_at_the_cursor(self):
        term = self.terminal().start()
        self.wait_picture(term)
        term.send("Escape")
        at, screen = self.assert_exit(term, 2)
        self.assertEqual(at, (13, 20))

    def test_ctrl_c_writes_caret_c_and_ends_with_255(self):
        term = self.terminal().start()
        self.wait_picture(term)
        term.send("C-c")
        at, screen = self.assert_exit(term, 255)
        self.assertEqual(screen.text(20, 13, 14), "^C")
        self.assertEqual(at[1], 21, "the line break after ^C")


class SignalExitsTest(TerminalCase):
    # signal, exit status of the shell's child, the game's environment
    SIGNALS = [
        (signal.SIGTERM, 143, GAME_ENV), (signal.SIGHUP, 129, GAME_ENV),
        (signal.SIGQUIT, 131, GAME_ENV), (signal.SIGSEGV, 139, GAME_ENV),
        (signal.SIGBUS, 135, GAME_ENV), (signal.SIGFPE, 136, GAME_ENV),
        (signal.SIGILL, 132, GAME_ENV), (signal.SIGABRT, 134, GAME_ENV),
        # vt100's capabilities carry padding, which a crash must not print
        (signal.SIGSEGV, 139, "TERM=vt100 LC_ALL=C.UTF-8"),
        (signal.SIGINT, 255, GAME_ENV),  # Ctrl-Break: the game's own way out
    ]

    def test_each_signal_gives_the_terminal_back(self):
        for sig, code, env in self.SIGNALS:
            with self.subTest(f"{sig.name} {env}"):
                term = self.terminal().start(env=env)
                term.wait_text("TRIVEL")
                self.wait_piece(term, gems=GEMS_MONO if "vt100" in env else GEMS_16)
                os.kill(term.game_pid(), sig)
                at, screen = self.assert_exit(term, code)
                if sig == signal.SIGINT:
                    self.assertEqual(screen.text(20, 13, 14), "^C")
                else:
                    self.assertEqual(at, (13, 20), "the shell goes on where the game left off")


class GameOverTest(TerminalCase):
    def play_to_game_over(self, term):
        """Drops every piece at once in column 3 until the game waits for a key.

        Keys go only to a piece seen at its entry row (row 3), which a finished game
        never shows. A piece that lands at its first step (a gem at row 7) gets none:
        keys it leaves unread would answer the final wait. The game has ended when
        its last output is the bell and nothing follows for a second.
        """
        deadline = time.monotonic() + 60
        size, quiet_since = -1, time.monotonic()
        while time.monotonic() < deadline:
            screen = term.screen()
            if screen.cell(19, 3).look() in GEMS_16:
                if screen.cell(19, 7).look() not in GEMS_16:
                    term.send("Down", "Down")
                term.wait(lambda: term.screen().cell(19, 3).look() not in GEMS_16,
                          "the piece to leave row 3", timeout=3)
                continue
            output = term.output()
            if len(output) != size:
                size, quiet_since = len(output), time.monotonic()
            elif (output.endswith(b"\a") and time.monotonic() - quiet_since > 1.0
                  and screen.cell(19, 5).look() in GEMS_16):
                return screen
            time.sleep(POLL)
        self.fail(f"no game over within a minute:\n{term.screen().plain()}")

    def test_game_over_beeps_waits_and_a_key_ends_with_0(self):
        term = self.terminal().start(log=True)
        self.wait_picture(term)
        pid = term.game_pid()
        screen = self.play_to_game_over(term)
        gems = gems_in_field(screen, GEMS_16)
        self.assertTrue(all((19, row) in gems for row in range(5, 21)),
                        "column 3 full up to its entry cell")
        self.assertEqual({column for column, _ in gems}, {19})
        self.assertNotIn((19, 3), gems)
        self.assertNotIn(process_state(pid), (None, "Z"), "the game waits for a key")
        self.assertIsNone(screen.find("EXIT="))

        term.send("Space")
        at, _ = self.assert_exit(term, 0)
        self.assertEqual(at, (13, 20))


class StopAndResizeTest(TerminalCase):
    PIECE_COLUMN = {(column, row) for column in (19, 20) for row in FIELD_ROWS}

    def test_ctrl_z_stops_with_the_terminal_back_and_fg_repaints(self):
        term = self.terminal()
        # bash with job control: a shell without it leaves the game in an orphaned
        # process group, where the kernel ignores stop signals.
        game = f"env {GAME_ENV} {shlex.quote(GAME)}"
        term.start(argv=["bash", "--norc", "--noprofile", "-c",
                         f'set -m; ulimit -c 0; {game}; echo "STOPPED=$?"; read go; fg; '
                         f'echo "EXIT=$?"; stty -a > {shlex.quote(term.stty_file)}; sleep 600'])
        before = self.wait_picture(term)
        pid = term.game_pid()
        piece = self.wait_piece(term)
        self.assertEqual(term.pane_modes()["icanon"], False, "the game has the terminal")

        term.send("C-z")
        term.wait(lambda: process_state(pid) == "T", "the game to stop")
        term.wait_text("STOPPED=148")
        self.assertEqual(term.pane_modes(), RESTORED)
        self.assertEqual(term.info("#{alternate_on}"), "0")

        term.send("Enter")  # bash's read, then fg
        after = term.wait_screen(lambda s: [
            f"({c},{r}) is {s.cell(c, r)}, was {before.cell(c, r)}"
            for r in range(1, 26) for c in range(1, 81)
            if (c, r) not in self.PIECE_COLUMN and s.cell(c, r) != before.cell(c, r)],
            "the same picture after fg")
        resumed = falling_piece(after, GEMS_16)
        self.assertIsNotNone(resumed)
        self.assertEqual((resumed.column, resumed.looks), (piece.column, piece.looks))
        self.assertEqual(term.pane_modes()["icanon"], False, "the game took the terminal back")
        self.assertEqual(term.cursor(), (12, 19))

        term.send("Left")
        self.wait_piece(term, what="the piece moved left after fg", where=lambda p: p.column == 17)
        term.send("Escape")
        self.assert_exit(term, 2)

    def test_ctrl_z_without_job_control_goes_on_playing(self):
        # Under sh -c the game's process group is orphaned: the kernel drops the
        # stop, and the game must take the terminal straight back.
        term = self.terminal().start()
        self.wait_picture(term)
        pid = term.game_pid()
        piece = self.wait_piece(term)
        term.send("C-z")
        term.send("Left")
        self.wait_piece(term, what="the piece moved left after Ctrl-Z",
                        where=lambda p: p.column == 17 and p.looks == piece.looks)
        self.assertNotEqual(process_state(pid), "T")
        self.assertEqual(term.pane_modes()["icanon"], False, "the game kept the terminal")
        self.assertEqual(picture_problems(term.screen(), LOOK_16, UTF8_FRAME, GEMS_16), [])
        term.send("Escape")
        self.assert_exit(term, 2)

    def test_a_stop_and_continue_from_outside_takes_the_terminal_back(self):
        # kill -STOP gives the game no warning: whatever changed the terminal while it
        # was stopped (here: cooked mode and a cleared screen), it puts right on SIGCONT.
        term = self.terminal().start()
        self.wait_picture(term)
        pid = term.game_pid()
        os.kill(pid, signal.SIGSTOP)
        term.wait(lambda: process_state(pid) == "T", "the game to stop")
        fd = os.open(term.info("#{pane_tty}"), os.O_RDWR | os.O_NOCTTY)
        try:
            modes = termios.tcgetattr(fd)
            modes[3] |= termios.ICANON | termios.ECHO
            termios.tcsetattr(fd, termios.TCSANOW, modes)
            os.write(fd, b"\x1b[H\x1b[2J")
        finally:
            os.close(fd)
        term.wait(lambda: term.screen().find("TRIVEL") is None, "the screen cleared")
        os.kill(pid, signal.SIGCONT)
        self.wait_picture(term)
        self.assertEqual(term.pane_modes()["icanon"], False, "the game took the terminal back")
        self.assert_piece_moves(term, "after the continue")
        term.send("Escape")
        self.assert_exit(term, 2)

    # sizes too small, one after another
    SMALL = [(60, 20), (79, 25), (80, 24)]

    def test_resize_shows_a_message_while_small_and_repaints_when_back(self):
        term = self.terminal().start()
        self.wait_picture(term)
        pid = term.game_pid()
        for width, height in self.SMALL:
            with self.subTest(f"{width}x{height}"):
                term.tmux("resize-window", "-t", "trivel:0", "-x", str(width), "-y", str(height))
                message = f" trivel needs 80x25, this terminal is {width}x{height} "
                term.wait(lambda m=message, h=height: term.screen().text(h).startswith(m),
                          f"the message {message!r} on the last row")
                screen = term.screen()
                self.assertTrue(screen.cell(1, height).reverse)
                self.assertEqual(screen.cell(10, 1).glyph, "╒")
                self.assertNotIn(process_state(pid), (None, "Z"))
        term.tmux("resize-window", "-t", "trivel:0", "-x", "80", "-y", "25")
        self.wait_picture(term)
        self.assertEqual(term.cursor(), (12, 19))
        self.assert_piece_moves(term, "after the resize")


class ClosedTerminalTest(TerminalCase):
    def assert_gone_within_a_second(self, pid):
        deadline = time.monotonic() + 1.0
        while process_state(pid) not in (None, "Z"):
            self.assertLess(time.monotonic(), deadline, "the game outlived its terminal")
            time.sleep(0.01)

    def test_the_game_ends_when_its_terminal_closes(self):
        # how the terminal goes away
        closings = [
            ("kill-server", lambda term: term.tmux("kill-server")),
            ("kill-window", lambda term: term.tmux("kill-window", "-t", "trivel:0")),
        ]
        for name, close in closings:
            with self.subTest(name):
                term = self.terminal().start()
                term.tmux("new-window", "-d", "-t", "trivel:1", "sleep 600")  # keeps the server
                self.wait_picture(term)
                pid = term.game_pid()
                close(term)
                self.assert_gone_within_a_second(pid)

    def test_end_of_file_on_a_terminal_input_ends_the_game(self):
        # The game reads a terminal of its own, which then goes away under it.
        master, slave = os.openpty()
        term = self.terminal().start(stdin=os.ttyname(slave))
        self.wait_picture(term)
        pid = term.game_pid()
        os.close(slave)
        os.close(master)
        self.assert_gone_within_a_second(pid)
        self.assert_exit(term, 129)  # the terminal hung up


class RefusalsTest(TerminalCase):
    def pty(self, columns, rows):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        self.addCleanup(os.close, master)
        self.addCleanup(os.close, slave)
        os.set_blocking(master, False)
        return master, slave

    TTY = "tty"  # the terminal of the case
    # case, standard input, standard output, the terminal's size, the message
    STREAMS = [
        ("input /dev/null", "/dev/null", TTY, (80, 25), "standard input is not a terminal"),
        ("input a pipe", subprocess.PIPE, TTY, (80, 25), "standard input is not a terminal"),
        ("output a pipe", TTY, subprocess.PIPE, (80, 25), "standard output is not a terminal"),
        ("output /dev/null", TTY, "/dev/null", (80, 25), "standard output is not a terminal"),
        ("60x20", TTY, TTY, (60, 20), "needs a terminal of at least 80x25, this one is 60x20"),
        # a terminal that reports no size has its terminfo entry's, 80x24 here
        ("no size", TTY, TTY, (0, 0), "needs a terminal of at least 80x25, this one is 80x24"),
    ]

    def test_streams_that_cannot_be_played_on_are_refused_untouched(self):
        for name, stdin, stdout, (columns, rows), message in self.STREAMS:
            with self.subTest(name), contextlib.ExitStack() as files:
                master, slave = self.pty(columns, rows)
                modes = termios.tcgetattr(slave)
                stdin, stdout = (slave if s == self.TTY else
                                 files.enter_context(open(s, "r+b")) if isinstance(s, str) else s
                                 for s in (stdin, stdout))
                result = subprocess.run([GAME], stdin=stdin, stdout=stdout,
                                        stderr=subprocess.PIPE, timeout=20,
                                        env={**os.environ, "TERM": "tmux-256color"})
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stderr.decode(), f"trivel: {message}\n")
                self.assertEqual(termios.tcgetattr(slave), modes, "the terminal modes changed")
                with self.assertRaises(BlockingIOError, msg="something was sent to the terminal"):
                    os.read(master, 4096)

    # window size, extra environment
    SMALL = [(60, 20, ""), (79, 25, ""), (80, 24, ""), (60, 20, "LINES=30 COLUMNS=100")]

    def test_a_small_terminal_is_refused_untouched(self):
        for width, height, extra in self.SMALL:
            with self.subTest(f"{width}x{height} {extra}"):
                term = self.terminal(width=width, height=height)
                term.start(before="echo BEFORE; ", env=f"{GAME_ENV} {extra}")
                term.wait_text("EXIT=2")
                screen = term.screen()
                message = f"trivel: needs a terminal of at least 80x25, this one is {width}x{height}"
                lines = ["BEFORE"] + [message[i:i + width] for i in range(0, len(message), width)]
                lines.append("EXIT=2")
                shown = [screen.text(row).rstrip() for row in range(1, len(lines) + 1)]
                self.assertEqual(shown, lines, "the screen was cleared or the message is wrong")
                self.assertEqual(term.info("#{alternate_on}"), "0")
                self.assertEqual(term.modes_after_exit(), RESTORED)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    GAME = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0], *sys.argv[2:]], verbosity=2)
