#!/usr/bin/env python3
"""A terminal smaller than 80x25 at start whose entry addresses the cursor with CSI
(ESC [) is asked once to grow, with the window operation CSI 8 ; rows ; columns t and
neither side made smaller than it is; then the game waits for it as for any terminal
too small. Nothing of the kind goes to a terminal large enough, or to one whose entry
is not CSI-addressed (vt52, adm3a, wy50 would print it). The game runs on a pty that
the test holds, which does not grow: the test resizes it."""

import os
import re
import signal
import time

import terminal_case
from pty_game import PtyGame

WINDOW_SIZE = re.compile(rb"\x1b\[8;([0-9]+);([0-9]+)t")
MESSAGE = b"make the window at least 80x25 (it is %dx%d)"


class GrowRequestTest(terminal_case.TerminalCase):
    def output(self, game):
        with game.lock:
            return bytes(game.output)

    def waiting(self, size, term="xterm-256color"):
        game = PtyGame(self, self.binary, size=size, env={"TERM": term})
        game.wait_until(lambda: game.shows(MESSAGE % size), f"the message that it is {size}")
        return game

    def resize(self, game, columns, rows):
        game.resize(columns, rows)
        os.kill(game.process.pid, signal.SIGWINCH)

    # the size at start, the size asked for
    SMALL = [((80, 24), (80, 25)), ((100, 20), (100, 25)), ((70, 30), (80, 30)),
             ((60, 10), (80, 25))]

    def test_a_terminal_too_small_at_start_is_asked_once_to_grow_then_waited_for(self):
        for size, asked in self.SMALL:
            with self.subTest(f"{size[0]}x{size[1]}"):
                game = self.waiting(size)
                sent = self.output(game)
                self.assertEqual(WINDOW_SIZE.findall(sent), [(b"%d" % asked[1], b"%d" % asked[0])])
                self.assertTrue(sent.startswith(WINDOW_SIZE.search(sent).group(0)),
                                "the request comes before the picture")
                # still too small after a resize: not asked again
                self.resize(game, size[0] + 1, size[1])
                game.wait_until(lambda: game.shows(MESSAGE % (size[0] + 1, size[1])), "the message")
                self.resize(game, *asked)
                game.wait_first_picture()
                self.assertTrue(game.falls_on(), "the game does not play")
                self.assertEqual(len(WINDOW_SIZE.findall(self.output(game))), 1)

    def test_a_terminal_large_enough_is_not_asked(self):
        for size in ((80, 25), (132, 43)):
            with self.subTest(f"{size[0]}x{size[1]}"):
                game = PtyGame(self, self.binary, size=size, env={"TERM": "xterm-256color"})
                game.wait_first_picture()
                # made too small during play: the game waits, and asks nothing
                self.resize(game, 80, 24)
                game.wait_until(lambda: game.shows(MESSAGE % (80, 24)), "the message")
                time.sleep(0.2)
                self.assertEqual(WINDOW_SIZE.findall(self.output(game)), [])

    def test_a_terminal_not_addressed_with_csi_is_not_asked(self):
        for term in ("vt52", "adm3a", "wy50"):
            with self.subTest(term):
                game = self.waiting((80, 24), term)
                time.sleep(0.2)
                sent = self.output(game)
                self.assertNotIn(b"8;25;80t", sent, term)
                self.assertEqual(WINDOW_SIZE.findall(sent), [], term)


if __name__ == "__main__":
    terminal_case.main()
