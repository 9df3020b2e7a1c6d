#!/usr/bin/env python3
"""Whatever signal ends the game, it gives the terminal back first and then dies of
that signal; a signal the shell told it to ignore stays ignored."""

import os
import signal
import time

import terminal_case
from terminal_case import TerminalCase
from pane import process_state

DEFAULT_LOOK = (None, None, False, False)  # the terminal's own colours, no attribute


class FatalSignalsTest(TerminalCase):
    # Signals whose default ends the process, beyond the ones every terminal program
    # expects (HUP, INT, QUIT, TERM and the crashes, tested with the other ways out).
    SIGNALS = [signal.SIGPIPE, signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM,
               signal.SIGVTALRM, signal.SIGPROF, signal.SIGXCPU, signal.SIGXFSZ,
               signal.SIGSYS, signal.SIGTRAP, signal.SIGSTKFLT, signal.SIGPWR, signal.SIGIO,
               signal.SIGRTMIN, signal.SIGRTMAX]

    def test_each_signal_gives_the_terminal_back_and_ends_the_game_by_itself(self):
        for sig in self.SIGNALS:
            with self.subTest(sig.name):
                term = self.start()
                self.wait_piece(term)
                os.kill(term.game_pid(), sig)
                at, screen = self.assert_exit(term, 128 + sig)
                self.assertEqual(at, (13, 20), "the shell goes on where the game left off")
                self.assertEqual(screen.cell(*at).look(), DEFAULT_LOOK,
                                 "the shell writes with the game's attributes")


class IgnoredSignalsTest(TerminalCase):
    # the signal the shell ignores for the game, how it is sent
    CASES = [
        ("USR1", lambda term: os.kill(term.game_pid(), signal.SIGUSR1)),
        ("TERM", lambda term: os.kill(term.game_pid(), signal.SIGTERM)),
        ("INT", lambda term: term.send("C-c")),  # Ctrl-C, the game's Ctrl-Break
    ]

    def test_a_signal_ignored_at_start_stays_ignored(self):
        for name, send in self.CASES:
            with self.subTest(name):
                term = self.start(before=f"trap '' {name}; ")
                self.wait_piece(term)
                send(term)
                time.sleep(0.3)
                self.assertNotIn(process_state(term.game_pid()), (None, "Z"))
                self.assert_piece_moves(term, f"after SIG{name}")
                term.send("Escape")
                self.assert_exit(term, 2)


if __name__ == "__main__":
    terminal_case.main()
