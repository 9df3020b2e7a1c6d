#!/usr/bin/env python3
"""Every way out of trivel.exe under wine ends with its own status and leaves the
picture and the terminal as they were: Esc, Ctrl-C, a game played to its end (with
its tone), and a standard input that is not a console."""

import wine_case
from wine_case import WineCase


class KeyExitsTest(WineCase):
    def test_escape_ends_with_2_and_the_shell_goes_on_at_the_cursor(self):
        term = self.start()
        self.wait_picture(term)
        term.send("Escape")
        at, _ = self.assert_exit(term, 2)
        self.assertEqual(at, (13, 20))

    def test_ctrl_c_writes_caret_c_and_ends_with_255(self):
        term = self.start()
        self.wait_picture(term)
        self.wait_piece(term)
        term.send("C-c")
        at, screen = self.assert_exit(term, 255)
        self.assertEqual(screen.text(20, 13, 14), "^C")
        self.assertEqual(at[1], 21, "the line break after ^C")


class GameOverTest(WineCase):
    def test_a_game_played_to_its_end_sounds_waits_and_a_key_ends_with_0(self):
        term = self.start(log=True)
        self.wait_picture(term)
        screen = self.play_to_game_over(term)
        self.assertIsNone(screen.find("EXIT="))
        self.assert_runs(term)
        # wine's Beep rings the terminal's bell, whatever the pitch and length
        self.assertTrue(term.output().endswith(b"\a"), "the tone of the game's end, last")
        term.send("Space")
        at, _ = self.assert_exit(term, 0)
        self.assertEqual(at, (13, 20))


class NotAConsoleTest(WineCase):
    def test_a_standard_input_that_is_no_console_is_refused(self):
        term = self.start(stdin="/dev/null")
        term.wait_text("EXIT=2")
        self.assertEqual(term.exit_status(), 2)
        self.assertIsNotNone(term.screen().find("trivel: standard input is not a console"))
        self.assertIsNone(term.screen().find("TRIVEL"), "nothing was drawn")


if __name__ == "__main__":
    wine_case.main()
