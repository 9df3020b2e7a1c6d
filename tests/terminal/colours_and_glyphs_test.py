#!/usr/bin/env python3
"""Nothing is sent that a kind of terminal cannot show, and what stands in for it is."""

import terminal_case
from terminal_case import (ACS_FRAME, FIELD_COLUMNS, FIELD_ROWS, LOOK_8, LOOK_16, TERMINALS,
                           TerminalCase, expected_picture)
from pane import BLACK, BLUE, BROWN

# With 8 colours and no block glyph (xterm's line set has none) a bright gem is a
# space in reverse video with bold on its colour, which then shows bright; a plain
# space could only show the dark colour.
GEMS_8_REVERSED = {(colour, BLACK, True, True) for colour in range(1, 7)}


def bright_or_extended(colour):
    return isinstance(colour, str) or (colour is not None and colour >= 8)


def dark_gem(cell):
    """Say whether a cell is a space on one of the six dark gem colours: a light gem
    shown dark."""
    return cell.glyph == " " and not cell.reverse and cell.bg in range(1, 7)


class ColoursAndGlyphsTest(TerminalCase):
    # terminal, what no cell may show, what some cell must show
    LIMITS = [
        ("8 colours", lambda c: bright_or_extended(c.fg) or bright_or_extended(c.bg),
         lambda c: c.bold and c.fg == BROWN and c.bg == BLUE),
        ("8 colours, C locale", lambda c: bright_or_extended(c.fg) or bright_or_extended(c.bg),
         lambda c: c.reverse and c.bold and c.glyph == " " and c.fg in range(1, 7)),
        ("no colours", lambda c: c.fg is not None or c.bg is not None, lambda c: c.reverse),
        ("C locale", lambda c: ord(c.glyph) > 0x7E, lambda c: c.acs and c.glyph == "k"),
    ]

    def test_what_each_kind_of_terminal_cannot_show_is_never_sent(self):
        terminals = {name: rest for name, *rest in TERMINALS}
        terminals["8 colours, C locale"] = ("xterm", "C", LOOK_8, ACS_FRAME, GEMS_8_REVERSED)
        for name, forbidden, wanted in self.LIMITS:
            with self.subTest(name):
                term_name, locale, look, frame, gems = terminals[name]
                term = self.start(term=term_name, locale=locale)
                screen = self.wait_picture(term, look, frame, gems)
                cells = [c for row in screen.rows for c in row]
                self.assertEqual([c for c in cells if forbidden(c)][:5], [])
                self.assertTrue(any(wanted(c) for c in cells))
                field = [screen.cell(column, row) for row in FIELD_ROWS for column in FIELD_COLUMNS]
                self.assertEqual([c for c in field if dark_gem(c)], [], "every gem is light")

    # Entries whose attribute resets also leave the line-drawing set (\E(B or ^O)
    LINE_SET_RESETS = ("xterm", "vt100", "vt102", "vt220", "linux", "rxvt", "putty")

    def test_without_utf8_every_frame_cell_is_drawn_from_the_line_set(self):
        frame = {place: cells[0] for place, cells in expected_picture(LOOK_16, ACS_FRAME).items()
                 if cells[0].acs}

        def problems(screen):
            return [f"({column},{row}) is {screen.cell(column, row)}"
                    for (column, row), want in frame.items()
                    if (screen.cell(column, row).glyph, screen.cell(column, row).acs)
                    != (want.glyph, True)]
        for term_name in self.LINE_SET_RESETS:
            with self.subTest(term_name):
                term = self.start(term=term_name, locale="C")
                term.wait_text("SCORE")
                term.wait_screen(problems, f"every frame cell from the line set on {term_name}")
                term.send("Escape")
                self.assert_exit(term, 2, ACS_FRAME)


if __name__ == "__main__":
    terminal_case.main()
