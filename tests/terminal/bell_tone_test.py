#!/usr/bin/env python3
"""On the Linux console the bell is the PC speaker, and the console lets a program set
its pitch and length: the game makes it the PC's tone (300 Hz for 25 ms) before
anything else, gives the console's defaults back on every way out, a stop (Ctrl-Z)
among them, and sets the tone again when it goes on. On any other terminal it sends
nothing of the kind. The game runs on a pty that the test holds."""

import os
import re
import signal
import time

import terminal_case
from pty_game import PtyGame

TONE = b"\x1b[10;300]\x1b[11;25]"
DEFAULTS = b"\x1b[10]\x1b[11]"
BELL_SETTINGS = re.compile(rb"\x1b\[1[01](?:;[0-9]*)?\]")  # any of the console's bell sequences


class BellToneTest(terminal_case.TerminalCase):
    def start(self, term="linux", **game):
        game = PtyGame(self, self.binary, env={"TERM": term, "LC_ALL": "C.UTF-8"}, **game)
        game.wait_first_picture()
        return game

    def output(self, game):
        with game.lock:
            return bytes(game.output)

    def ended(self, game, code):
        self.assertEqual(game.process.wait(timeout=10), code)
        time.sleep(0.1)  # the last bytes reach the reader
        return self.output(game)

    def test_the_tone_is_set_before_anything_else(self):
        sent = self.output(self.start())
        self.assertTrue(sent.startswith(TONE), f"the first bytes: {sent[:40]!r}")
        self.assertEqual(sent.count(TONE), 1)
        self.assertNotIn(DEFAULTS, sent, "given back while playing")

    # how the game is left, its exit status
    WAYS_OUT = [
        ("Esc", lambda game: os.write(game.master, b"\x1b"), 2),
        ("Ctrl-C", lambda game: os.kill(game.process.pid, signal.SIGINT), 255),
        ("SIGTERM", lambda game: os.kill(game.process.pid, signal.SIGTERM), -signal.SIGTERM),
        ("SIGHUP", lambda game: os.kill(game.process.pid, signal.SIGHUP), -signal.SIGHUP),
        ("SIGSEGV", lambda game: os.kill(game.process.pid, signal.SIGSEGV), -signal.SIGSEGV),
    ]

    def test_every_way_out_gives_the_defaults_back(self):
        for name, leave, code in self.WAYS_OUT:
            with self.subTest(name):
                game = self.start()
                leave(game)
                sent = self.ended(game, code)
                self.assertGreater(sent.rfind(DEFAULTS), sent.rfind(TONE), f"{name}: {sent[-60:]!r}")

    def test_a_stop_gives_the_defaults_back_and_going_on_sets_the_tone_again(self):
        # The game is no process of the pty's session, so its process group is orphaned
        # and the stop it asks for is not carried out: it gives back, then goes on at once.
        game = self.start()
        os.kill(game.process.pid, signal.SIGTSTP)
        game.wait_until(lambda: self.output(game).count(TONE) == 2, "the tone set again")
        sent = self.output(game)
        first, again = sent.find(TONE), sent.rfind(TONE)
        self.assertIn(DEFAULTS, sent[first:again], "the stop gave nothing back")
        self.assertNotIn(DEFAULTS, sent[again:], "given back after going on")
        os.write(game.master, b"\x1b")
        sent = self.ended(game, 2)
        self.assertTrue(sent.endswith(DEFAULTS) or sent.rfind(DEFAULTS) > sent.rfind(TONE))

    def test_a_terminal_too_small_at_start_gets_the_tone_with_its_message(self):
        game = PtyGame(self, self.binary, size=(80, 24), env={"TERM": "linux"})
        game.wait_until(lambda: game.shows(b"make the window at least 80x25"), "the message")
        sent = self.output(game)  # after the request to grow, which the console ignores
        self.assertTrue(0 <= sent.find(TONE) < sent.find(b"make the window"), sent[:40])
        os.write(game.master, b"\x1b")
        sent = self.ended(game, 2)
        self.assertGreater(sent.rfind(DEFAULTS), sent.rfind(TONE))

    def test_no_other_terminal_gets_any_of_it(self):
        for term in ("xterm-256color", "tmux-256color", "vt100", "screen"):
            with self.subTest(term):
                game = self.start(term)
                os.kill(game.process.pid, signal.SIGTSTP)
                time.sleep(0.3)
                os.write(game.master, b"\x1b")
                sent = self.ended(game, 2)
                self.assertEqual(BELL_SETTINGS.findall(sent), [], term)


if __name__ == "__main__":
    terminal_case.main()
