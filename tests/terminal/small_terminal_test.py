#!/usr/bin/env python3
"""While the terminal is smaller than 80x25 the game stands still, as during Ctrl-Z:
its clock does not run and keys typed meanwhile are lost, except Esc and Ctrl-C,
which end the game as they do in play. Back at 80x25, play goes on where it was.
A terminal too small at start waits the same way, and the game starts once it is
large enough."""

import time

import terminal_case
from terminal_case import TerminalCase, falling_piece, GEMS_16
from pane import RESTORED

SMALL = (70, 20)
MESSAGE = " trivel: make the window at least 80x25 (it is {}x{}) "


def wait_message(term, width, height):
    """Waits for the message on the last row of a terminal of that size."""
    message = MESSAGE.format(width, height)
    return term.wait_screen(
        lambda s: [] if s.text(height).startswith(message) else ["no message yet"],
        f"the message {message!r} on the last row")


class SmallTerminalTest(TerminalCase):
    def shrink(self, term):
        """Makes the terminal too small; returns the piece as the game shows it then,
        which is where the game stands still."""
        term.resize(*SMALL)
        screen = wait_message(term, *SMALL)
        piece = falling_piece(screen, GEMS_16)
        self.assertIsNotNone(piece, f"no piece in the rows left:\n{screen.plain()}")
        return piece

    def test_the_game_stands_still_while_small_and_goes_on_where_it_was(self):
        term = self.start()
        self.wait_picture(term)
        self.wait_piece(term, what="a piece high in the well", where=lambda p: p.top <= 8)
        held = self.shrink(term)
        time.sleep(3.0)  # four steps of the fall, were the clock running
        term.send("Left")
        time.sleep(0.3)
        term.resize(80, 25)
        back = self.wait_picture(term)
        self.assertEqual(falling_piece(back, GEMS_16), held, "the piece moved while small")
        time.sleep(0.3)  # a key kept back would move the piece now
        self.assertEqual(self.wait_piece(term).column, held.column, "the Left was kept")
        self.assert_piece_moves(term, "after the terminal grew back")

    # the key, the exit status it gives
    KEYS = [("Escape", 2), ("C-c", 255)]

    def test_esc_and_ctrl_c_still_end_the_game_while_small(self):
        for key, code in self.KEYS:
            with self.subTest(key):
                term = self.start()
                self.wait_picture(term)
                self.wait_piece(term)
                self.shrink(term)
                term.send(key)
                term.wait_text(f"EXIT={code}")
                self.assertEqual(term.exit_status(), code)
                self.assertEqual(term.modes_after_exit(), RESTORED)


class SmallAtStartTest(TerminalCase):
    # window size, extra environment: the terminal's own report beats LINES and COLUMNS
    SIZES = [(80, 24, ""), (79, 25, ""), (60, 20, "LINES=30 COLUMNS=100")]

    def test_a_terminal_too_small_at_start_waits_and_the_game_starts_when_it_is_large_enough(self):
        for width, height, extra in self.SIZES:
            with self.subTest(f"{width}x{height} {extra}"):
                term = self.start(width=width, height=height, env=extra)
                wait_message(term, width, height)
                term.send("Left")  # lost, as every key but those that quit
                time.sleep(1.0)
                self.assertEqual(term.screen().text(1, 10, 27).strip(), "", "the game began")
                self.assertNotIn("EXIT=", term.screen().plain(), "the game did not wait")
                term.resize(80, 25)
                self.wait_picture(term)
                self.assert_piece_moves(term, "after the terminal grew")

    # the key, the exit status it gives, the first rows then (the shell writes EXIT=
    # where the game left the cursor)
    KEYS = [("Escape", 2, ["EXIT=2"]), ("M-]", 2, ["EXIT=2"]), ("C-c", 255, ["^C", "EXIT=255"])]

    def test_esc_alt_bracket_and_ctrl_c_end_the_wait_as_in_play(self):
        for key, code, rows in self.KEYS:
            with self.subTest(key):
                term = self.start(width=80, height=24)
                wait_message(term, 80, 24)
                term.send(key)
                term.wait_text(f"EXIT={code}")
                self.assertEqual(term.exit_status(), code)
                screen = term.screen()
                self.assertEqual([screen.text(row).strip() for row in range(1, len(rows) + 1)],
                                 rows)
                self.assertFalse(term.alternate_screen())
                self.assertEqual(term.modes_after_exit(), RESTORED)


if __name__ == "__main__":
    terminal_case.main()
