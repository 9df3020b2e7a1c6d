#!/usr/bin/env python3
"""A console smaller than 80x25 holds trivel.exe at the start: the last row says so,
nothing else begins, and Esc and Ctrl-C still end it. (wine's console keeps the size
it started with, so a console made smaller during play cannot be tested here.)"""

import time

import wine_case
from wine_case import WineCase

MESSAGE = " trivel: make the window at least 80x25 (it is 70x20) "


class SmallConsoleTest(WineCase):
    # the key, the exit status it gives
    KEYS = [("Escape", 2), ("C-c", 255)]

    def test_a_small_console_holds_the_game_until_esc_or_ctrl_c(self):
        for key, code in self.KEYS:
            with self.subTest(key):
                term = self.start(70, 20)
                term.wait_text(MESSAGE)
                self.assertEqual(term.screen().find(MESSAGE), (1, 20), "on the last row")
                self.assertEqual(term.screen().cell(1, 20).bg, 7, "black on light grey")
                term.send("Left", "Down")  # lost: only the keys that end the game count
                time.sleep(1.5)
                self.assertIsNone(term.screen().find("TRIVEL"), "the game has not begun")
                self.assert_runs(term)
                term.send(key)
                term.wait_text(f"EXIT={code}")
                self.assertEqual(term.exit_status(), code)


if __name__ == "__main__":
    wine_case.main()
