"""A captured pane read back as cells, and what to look for in the byte stream.

Screen.parse() reads the output of `tmux capture-pane -e -p -N`: every cell with its
glyph, its colours as PC colours (0 black, 1 blue ... 15 white), bold, reverse
video, the line-drawing set and any other attribute. pane.py re-exports all of it.
"""

import re
from typing import NamedTuple, Union

# ---------------------------------------------------------------------------
# Cells: what `capture-pane -e -p -N` shows, one glyph with its attributes.

# A colour is a PC colour (0 black, 1 blue ... 7 light grey, 8-15 their bright forms),
# an extended form as sent ("38;5;n", "48;2;r;g;b"), or None for the default.
Colour = Union[int, str, None]
(BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHT_GREY, DARK_GREY, LIGHT_BLUE, LIGHT_GREEN,
 LIGHT_CYAN, LIGHT_RED, LIGHT_MAGENTA, YELLOW, WHITE) = range(16)
ANSI_TO_PC = (0, 4, 2, 6, 1, 5, 3, 7)   # the terminal orders red before blue
PC_TO_ANSI = tuple(ANSI_TO_PC.index(n) for n in range(8))
# The sixteen colours as the PC text screen shows them, in PC order.
VGA = ("000000", "0000AA", "00AA00", "00AAAA", "AA0000", "AA00AA", "AA5500", "AAAAAA",
       "555555", "5555FF", "55FF55", "55FFFF", "FF5555", "FF55FF", "FFFF55", "FFFFFF")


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


def sgr_colour(colour, background=False):
    """The SGR parameter that sets a PC colour: 30-37, 90-97, or 40-47, 100-107."""
    base = (40 if background else 30) + (60 if colour >= 8 else 0)
    return base + PC_TO_ANSI[colour % 8]


def rgb(colour, default):
    """A colour as "RRGGBB"; `default` stands in for None."""
    colour = default if colour is None else colour
    if isinstance(colour, int):
        return VGA[colour]
    codes = [int(c) for c in colour.split(";")]
    if codes[1] == 2:
        return "%02X%02X%02X" % tuple(codes[2:5])
    n = codes[2]
    if n < 16:
        return VGA[ANSI_TO_PC[n % 8] + (8 if n >= 8 else 0)]
    if n < 232:
        steps = (0, 95, 135, 175, 215, 255)
        n -= 16
        return "%02X%02X%02X" % (steps[n // 36], steps[n // 6 % 6], steps[n % 6])
    grey = 8 + 10 * (n - 232)
    return "%02X%02X%02X" % (grey, grey, grey)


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
                self.fg = ANSI_TO_PC[code % 10] + (8 if code >= 90 else 0)
            elif code == 39:
                self.fg = None
            elif 40 <= code <= 47 or 100 <= code <= 107:
                self.bg = ANSI_TO_PC[code % 10] + (8 if code >= 100 else 0)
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
    """A captured pane; columns and rows count from 1, as the game counts them."""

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

    @property
    def width(self):
        return len(self.rows[0]) if self.rows else 0

    @property
    def height(self):
        return len(self.rows)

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
# The byte stream.

# Switches to and from the alternate screen, in every form a terminfo entry uses.
ALTERNATE_SCREEN = re.compile(rb"\x1b\[\?(?:47|1047|1048|1049)[hl]")
SGR_BYTES = re.compile(rb"\x1b\[([0-9;:]*)m")


def attribute_resets(data):
    """The SGR sequences in data that reset every attribute: an empty one, or one
    with a 0 among its parameters."""
    return [m.group(0) for m in SGR_BYTES.finditer(data)
            if not m.group(1) or b"0" in re.split(rb"[;:]", m.group(1))]
