#!/usr/bin/env python3
"""Nothing is sent that a kind of terminal cannot show, and what stands in for it is."""

import terminal_case
from terminal_case import TERMINALS, TerminalCase
from pane import BLUE, BROWN


def bright_or_extended(colour):
    return isinstance(colour, str) or (colour is not None and colour >= 8)


class ColoursAndGlyphsTest(TerminalCase):
    # terminal, what no cell may show, what some cell must show
    LIMITS = [
        ("8 colours", lambda c: bright_or_extended(c.fg) or bright_or_extended(c.bg),
         lambda c: c.bold and c.fg == BROWN and c.bg == BLUE),
        ("no colours", lambda c: c.fg is not None or c.bg is not None, lambda c: c.reverse),
        ("C locale", lambda c: ord(c.glyph) > 0x7E, lambda c: c.acs and c.glyph == "k"),
    ]

    def test_what_each_kind_of_terminal_cannot_show_is_never_sent(self):
        terminals = {name: rest for name, *rest in TERMINALS}
        for name, forbidden, wanted in self.LIMITS:
            with self.subTest(name):
                term_name, locale, look, frame, gems = terminals[name]
                term = self.start(term=term_name, locale=locale)
                screen = self.wait_picture(term, look, frame, gems)
                cells = [c for row in screen.rows for c in row]
                self.assertEqual([c for c in cells if forbidden(c)][:5], [])
                self.assertTrue(any(wanted(c) for c in cells))


if __name__ == "__main__":
    terminal_case.main()
