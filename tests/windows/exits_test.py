#!/usr/bin/env python3
"""Every way out of trivel.exe under wine ends with its own status and leaves the
picture and the terminal as they were: Esc, Ctrl-C and a game played to its end (its
tone last), as the terminal build's tests check them, and a standard input that is not
a console. (wine's Beep rings the terminal's bell, whatever its pitch and length.)"""

import wine_case
from wine_case import WINE_CONSOLE, WineCase
from ways_out_test import GameOverTest as TerminalGameOverTest  # tests/terminal's
from ways_out_test import KeyExitsTest as TerminalKeyExitsTest


class KeyExitsTest(WineCase, TerminalKeyExitsTest):
    kinds = [WINE_CONSOLE]


class GameOverTest(WineCase, TerminalGameOverTest):
    kinds = [WINE_CONSOLE]


class NotAConsoleTest(WineCase):
    def test_a_standard_input_that_is_no_console_is_refused(self):
        term = self.start(stdin="/dev/null")
        term.wait_text("EXIT=2")
        self.assertEqual(term.exit_status(), 2)
        self.assertIsNotNone(term.screen().find("trivel: standard input is not a console"))
        self.assertIsNone(term.screen().find("TRIVEL"), "nothing was drawn")


if __name__ == "__main__":
    wine_case.main()
