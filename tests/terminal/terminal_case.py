"""What the end-to-end tests share: the picture the game draws, as a table, and a
TestCase that starts the game in a pane of its own and checks the ways out.

A test file defines classes named ...Test that derive from TerminalCase and ends with

    if __name__ == "__main__":
        terminal_case.main()

CMake runs each class as its own entry (`FILE.py BINARY --defined A,B ClassName`);
main() fails when the file defines a test class CMake did not list.
"""

import os
import sys
import unittest
from typing import NamedTuple

from pane import (BLACK, BLUE, BROWN, LIGHT_GREY, LIGHT_RED, RED, RESTORED, VGA, YELLOW,
                  Cell, Pane, close_on_signals)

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

# (fg, bg, bold, reverse) of each part in PC colours, by the kind of terminal.
# Outside the windows the game keeps the attribute it found at start, which a
# terminal shows in its own default colours.
BLANK = (None, None, False, False)
LOOK_16 = {"score": (BLACK, LIGHT_GREY, False, False), "frame": (YELLOW, BLUE, False, False),
           "header": (LIGHT_RED, BLUE, False, False), "grey": (BLACK, LIGHT_GREY, False, False),
           "field": (BLACK, BLACK, False, False), "outside": BLANK}
# With 8 colours the bright foregrounds are the dark ones in bold.
LOOK_8 = {"score": (BLACK, LIGHT_GREY, False, False), "frame": (BROWN, BLUE, True, False),
          "header": (RED, BLUE, True, False), "grey": (BLACK, LIGHT_GREY, False, False),
          "field": (BLACK, BLACK, False, False), "outside": BLANK}
# Without colours the window kit maps light grey backgrounds to reverse video,
# yellow to bright white (bold) and light red to plain grey.
LOOK_MONO = {"score": (None, None, False, True), "frame": (None, None, True, False),
             "header": (None, None, False, False), "grey": (None, None, False, True),
             "field": (None, None, False, False), "outside": (None, None, False, False)}

# Looks a gem may have, as gem_look gives them: a space on a bright background, the
# full-block glyph in a bold foreground with 8 colours, and without colours the
# block plain or, for the bright gem, bold.
BLOCK = "\u2588"
GEMS_16 = {(colour, colour, False, False) for colour in range(9, 15)}
GEMS_8 = {(colour, BLOCK, True, False) for colour in range(1, 7)}
GEMS_MONO = {(None, BLOCK, bold, False) for bold in (False, True)}


def gem_look(cell):
    """(fg, bg, bold, reverse) as far as they can be seen: a plain space shows only
    its background (as its foreground too), a full block only its foreground (and
    BLOCK stands for its background)."""
    if cell.glyph == " " and not cell.reverse:
        return (cell.bg, cell.bg, False, False)
    if cell.glyph == BLOCK and not cell.reverse:
        return (cell.fg, BLOCK, cell.bold, False)
    return cell.look()



def as_rgb(colour, background=False):
    """Return a PC colour as a pane reads back its VGA value sent as RGB: "48;2;0;0;170"."""
    value = VGA[colour]
    return "%d;2;%d;%d;%d" % (48 if background else 38,
                              *(int(value[i:i + 2], 16) for i in (0, 2, 4)))


# Where the terminal reads colours as RGB values: the same looks, and the start
# attribute still in the terminal's own colours.
LOOK_RGB = {part: look if look == BLANK else
            (as_rgb(look[0]), as_rgb(look[1], True), *look[2:]) for part, look in LOOK_16.items()}
GEMS_RGB = {(as_rgb(colour, True), as_rgb(colour, True), False, False) for colour in range(9, 15)}

UTF8_FRAME = {c: (g, False) for c, g in zip("<>[]=|", "╒╕╘╛═│")}
ACS_FRAME = {c: (g, True) for c, g in zip("<>[]=|", "lkmjqx")}  # VT100 line drawing

# The kinds of terminal: name, TERM, locale, looks, frame glyphs, gem looks
TERMINALS = [
    ("16 colours", "tmux-256color", "C.UTF-8", LOOK_16, UTF8_FRAME, GEMS_16),
    ("8 colours", "xterm", "C.UTF-8", LOOK_8, UTF8_FRAME, GEMS_8),
    ("no colours", "vt100", "C.UTF-8", LOOK_MONO, UTF8_FRAME, GEMS_MONO),
    ("C locale", "tmux-256color", "C", LOOK_16, ACS_FRAME, GEMS_16),
]


class Kind(NamedTuple):
    """A kind of terminal, as a test class meets it."""
    name: str
    term: str        # TERM
    locale: str      # LC_ALL
    look: dict       # the looks of the picture's parts
    frame: dict      # the frame glyphs
    gems: set        # the looks a gem may have


KINDS = [Kind(*terminal) for terminal in TERMINALS]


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
        if in_field and gem_look(got) in gems and not got.other:
            continue
        problems.append(f"({column},{row}) is {got}, not {want}")
    return problems


def gems_in_field(screen, gems):
    """{(first screen column, row): look} of the gems in the field, two cells each."""
    found = {}
    for row in FIELD_ROWS:
        for column in range(13, 25, 2):
            left, right = screen.cell(column, row), screen.cell(column + 1, row)
            if gem_look(left) in gems or gem_look(right) in gems:
                found[column, row] = gem_look(left) if gem_look(left) == gem_look(right) \
                    else ("torn", left, right)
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
    if any(look[0] == "torn" for look in looks):
        return None
    return Piece(column, rows[0], looks)


# ---------------------------------------------------------------------------
# Shared checks.

class TerminalCase(unittest.TestCase):
    """A class runs once for each of its `kinds`, with `kind` the one of the run:
    the game starts on that kind of terminal, and the picture, the pieces and the
    frame are looked for as that kind shows them."""
    maxDiff = None
    binary = ""       # the game under test, set by main()
    kinds = KINDS[:1]
    kind = KINDS[0]

    def terminal(self, width=80, height=25):
        pane = Pane(width, height)
        self.addCleanup(pane.close)
        return pane

    def start(self, width=80, height=25, **game):
        """A pane with the game started in it (arguments of Pane.start_game)."""
        game.setdefault("term", self.kind.term)
        game.setdefault("locale", self.kind.locale)
        return self.terminal(width, height).start_game(self.binary, **game)

    def wait_picture(self, term, look=None, frame=None, gems=None):
        look, frame, gems = look or self.kind.look, frame or self.kind.frame, gems or self.kind.gems
        return term.wait_screen(lambda s: picture_problems(s, look, frame, gems),
                                "the start-up picture")

    def picture_problems(self, screen):
        return picture_problems(screen, self.kind.look, self.kind.frame, self.kind.gems)

    def wait_piece(self, term, gems=None, landed=(), what="a falling piece",
                   where=lambda piece: True):
        gems = gems or self.kind.gems
        found = []

        def problems(screen):
            piece = falling_piece(screen, gems, landed)
            found[:] = [piece]
            return [] if piece and where(piece) else [f"{what}: found {piece}"]
        term.wait_screen(problems, what)
        return found[0]

    def assert_piece_moves(self, term, when):
        """The game still answers the keys: a sideways key moves the falling piece."""
        self.move_piece(term, lambda piece: "Left" if piece.column > 13 else "Right",
                        lambda before, after: after.column != before.column, f"the piece moving {when}")

    def move_piece(self, term, key, moved, what):
        """Sends key(piece) to the falling piece until the pane shows moved(piece, now).
        A key that comes while a piece lands goes with it (a new piece takes no key
        typed before it arrives), as it may on a busy machine: the new piece gets the
        key again."""
        for _ in range(3):
            piece = self.wait_piece(term)
            term.send(key(piece))
            now = self.wait_piece(term, what=what,
                                  where=lambda p: moved(piece, p) or p.top < piece.top)
            if moved(piece, now):
                return now
        self.fail(f"{what}: three pieces landed before the key reached one")

    def assert_exit(self, term, code, frame=None):
        """The shell went on with the exit status; the picture and the modes are back."""
        frame = frame or self.kind.frame
        at = term.wait_text(f"EXIT={code}")
        self.assertEqual(term.exit_status(), code)
        screen = term.screen()
        for column, row, corner in ((10, 1, "<"), (27, 1, ">"), (10, 22, "["), (27, 22, "]")):
            self.assertEqual(screen.cell(column, row).glyph, frame[corner][0],
                             f"frame at ({column},{row})")
        self.assertEqual(screen.text(1, 15, 22), " TRIVEL ")
        self.assertFalse(term.alternate_screen())
        self.assertEqual(term.modes_after_exit(), RESTORED)
        return at, screen


SKIPPED = 77  # the exit status of a run whose tests were all skipped


def main():
    """FILE.py BINARY [--defined A,B,...] [names of test classes or tests]"""
    if len(sys.argv) < 2:
        sys.exit(main.__doc__)
    TerminalCase.binary = os.path.abspath(sys.argv[1])
    rest = sys.argv[2:]
    module = sys.modules["__main__"]
    loader = unittest.TestLoader()
    defined = {name for name, value in vars(module).items()
               if isinstance(value, type) and issubclass(value, unittest.TestCase)
               and value.__module__ == "__main__" and loader.getTestCaseNames(value)}
    if rest[:1] == ["--defined"]:
        listed, rest = set(rest[1].split(",")), rest[2:]
        if defined != listed:
            sys.exit(f"{module.__file__}: CMake registers the classes named ...Test "
                     f"({', '.join(sorted(listed))}), the file defines test classes "
                     f"{', '.join(sorted(defined))}")
    close_on_signals()
    runner = unittest.TextTestRunner(verbosity=2)
    passed, ran, skipped = True, 0, 0
    for name in rest or sorted(defined):
        case = getattr(module, name.split(".")[0])
        for kind in case.kinds:
            case.kind = kind
            print(f"--- {name} on {kind.name} (TERM={kind.term} LC_ALL={kind.locale})",
                  file=sys.stderr, flush=True)
            result = runner.run(loader.loadTestsFromName(name, module))
            passed &= result.wasSuccessful()
            ran, skipped = ran + result.testsRun, skipped + len(result.skipped)
    # Nothing but skips (a class whose setUpClass skips runs no test) is no pass:
    # CTest reports it as skipped (SKIP_RETURN_CODE).
    sys.exit(1 if not passed else SKIPPED if skipped and skipped >= ran else 0)
