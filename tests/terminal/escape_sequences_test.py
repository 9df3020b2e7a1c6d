#!/usr/bin/env python3
"""What follows an Esc byte: an arrow key split by a slow link within ESCDELAY, a
reply the terminal sends, Alt with a key, which is no Esc, and Alt-], which quits."""

import time

import terminal_case
from pane import load
from terminal_case import TerminalCase


class EscapeDelayTest(TerminalCase):
    SPLIT = 0.06  # seconds between the Esc byte of Up and the rest of it

    # ESCDELAY, whether the split Up still reaches the game as Up
    CASES = [
        ("ESCDELAY=200", True),
        ("", False),               # 25 ms: the Esc stands alone and ends the game
        ("ESCDELAY=5000", False),  # beyond 1000: ignored
        ("ESCDELAY=50ms", False),  # not a number: ignored
    ]

    def send_split_up(self, term):
        # In one command queue of the tmux server, which waits out the split itself:
        # no process of the test's needs to be started in time for the second part.
        sent = time.monotonic()
        term.tmux("send-keys", "-t", "trivel:0.0", "-H", "1b", ";", "run-shell", f"sleep {self.SPLIT}", ";",
                  "send-keys", "-t", "trivel:0.0", "-H", "5b", "41")
        took = time.monotonic() - sent
        self.assertLess(took, 0.19, f"the machine was too slow to split Up: {took:.3f} s, {load()}")

    def test_a_split_arrow_within_the_delay_is_an_arrow(self):
        for env, arrow in self.CASES:
            with self.subTest(env or "ESCDELAY unset"):
                term = self.start(env=env)
                piece = self.wait_piece(term)
                self.send_split_up(term)
                if not arrow:
                    self.assert_exit(term, 2)
                    continue
                top, middle, bottom = piece.looks
                self.wait_piece(term, what="the gems cycled by Up",
                                where=lambda p, want=(bottom, top, middle): p.looks == want)
                self.assert_piece_moves(term, "after the split Up")
                term.send("Escape")
                self.assert_exit(term, 2)


class TerminalRepliesTest(TerminalCase):
    REPLIES = [
        b"\x1b]11;rgb:0000/0000/0000\x07",    # OSC, as a colour query's answer
        b"\x1b]10;rgb:aaaa/aaaa/aaaa\x1b\\",  # OSC ended by ST
        b"\x1bP1$r0m\x1b\\",                   # DCS
        b"\x1b_Gi=1;OK\x1b\\",                 # APC
        b"\x1b^note\x1b\\",                    # PM
    ]

    def test_replies_are_no_keys_and_alt_bracket_quits(self):
        term = self.start()
        self.wait_piece(term)
        for reply in self.REPLIES:
            term.send_bytes(reply)
            self.assert_piece_moves(term, f"after {reply!r}")
        term.send_bytes(b"\x1b]")
        self.assert_exit(term, 2)

    def test_alt_keys_are_no_esc_and_alt_bracket_before_a_key_quits(self):
        term = self.start()
        self.wait_piece(term)
        for keys in (["M-BSpace"], ["M-Enter"], ["M-Tab"], ["M-Space"], ["M-Left"], ["M-\\"]):
            term.send(*keys)
            self.assert_piece_moves(term, f"after {keys}")
        term.send("M-]", "a")  # in one write: no reply ends, so it was Alt-]
        self.assert_exit(term, 2)


if __name__ == "__main__":
    terminal_case.main()
