#!/usr/bin/env python3
"""While the terminal is smaller than 80x25 the game stands still, as during Ctrl-Z:
its clock does not run and keys typed meanwhile are lost, except Esc and Ctrl-C,
which end the game as they do in play. Back at 80x25, play goes on where it was."""

import time

import terminal_case
from terminal_case import TerminalCase, falling_piece, GEMS_16
from pane import RESTORED

SMALL = (70, 20)
MESSAGE = " trivel needs 80x25, this terminal is 70x20 "


class SmallTerminalTest(TerminalCase):
    def shrink(self, term):
        """Makes the terminal too small; returns the piece as the game shows it then,
        which is where the game stands still."""
        term.resize(*SMALL)
        screen = term.wait_screen(
            lambda s: [] if s.text(SMALL[1]).startswith(MESSAGE) else ["no message yet"],
            f"the message {MESSAGE!r} on the last row")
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


if __name__ == "__main__":
    terminal_case.main()
