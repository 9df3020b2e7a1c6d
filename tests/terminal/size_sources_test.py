#!/usr/bin/env python3
"""Where the game takes the terminal's size from: the terminal's own report, else
LINES and COLUMNS, else the terminfo entry, at start and on every size change. The
game runs on a pty that the test holds, which can report no size at all (0x0, as a
serial line does); the entry of tmux-256color says 80x24."""

import os
import signal
import time

import terminal_case
from pty_game import PtyGame

MESSAGE = b"make the window at least 80x25 (it is %dx%d)"


class SizeSourcesTest(terminal_case.TerminalCase):
    def resize(self, game, columns, rows):
        game.resize(columns, rows)
        os.kill(game.process.pid, signal.SIGWINCH)

    def wait_message(self, game, columns, rows):
        game.wait_until(lambda: game.shows(MESSAGE % (columns, rows)),
                        f"the message that the terminal is {columns}x{rows}")
        self.assertIsNone(game.process.poll(), "the game did not wait")

    def test_lines_and_columns_stand_in_for_a_size_the_terminal_does_not_report(self):
        game = PtyGame(self, self.binary, size=(0, 0), env={"LINES": "25", "COLUMNS": "80"})
        game.wait_first_picture()
        self.assertTrue(game.falls_on(), "the game does not play")

    def test_a_report_that_comes_later_beats_lines_and_columns(self):
        game = PtyGame(self, self.binary, size=(0, 0), env={"LINES": "24", "COLUMNS": "80"})
        self.wait_message(game, 80, 24)
        self.assertFalse(game.falls_on(1.0), "the game paints while it waits")
        self.resize(game, 80, 25)
        game.wait_first_picture()
        self.assertTrue(game.falls_on(), "the game does not play")

    def test_a_terminal_that_stops_reporting_its_size_takes_lines_and_columns(self):
        game = PtyGame(self, self.binary, env={"LINES": "20", "COLUMNS": "80"})
        game.wait_first_picture()
        self.resize(game, 0, 0)
        self.wait_message(game, 80, 20)

    def test_a_storm_of_size_changes_costs_a_few_whole_paints(self):
        # A window dragged over SSH: 100 sizes 5 ms apart. The game paints the size
        # that holds, once it has held a moment, and never one that no longer does.
        game = PtyGame(self, self.binary)
        game.wait_first_picture()
        with game.lock:
            start = len(game.output)
        sizes = [(90 + i % 7, 30 + i % 3) for i in range(99)] + [(60, 20)]
        for columns, rows in sizes:
            self.resize(game, columns, rows)
            time.sleep(0.005)
        self.wait_message(game, 60, 20)
        time.sleep(0.3)
        with game.lock:
            storm = bytes(game.output[start:])
        # each whole paint of the picture draws the well's and the score's corners
        whole_paints = storm.count("\u255b".encode()) // 2
        self.assertLessEqual(whole_paints, 5, "whole paints during the storm")
        self.assertEqual(storm.count(MESSAGE % (60, 20)), 1)
        stale = [size for size in set(sizes[:-1]) if MESSAGE % size in storm]
        self.assertEqual(stale, [], "no message of a size that did not hold")
        self.assertIsNone(game.process.poll())


if __name__ == "__main__":
    terminal_case.main()
