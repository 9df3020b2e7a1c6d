#!/usr/bin/env python3
"""Every way out of the game gives the terminal back: Esc, Ctrl-C, the end of a game,
signals, and a terminal that goes away."""

import os
import signal
import time

import terminal_case
from terminal_case import GEMS_16, GEMS_MONO, KINDS, TerminalCase, gem_look, gems_in_field
from pane import POLL, process_state


class KeyExitsTest(TerminalCase):
    kinds = KINDS

    def test_escape_ends_with_2_and_the_shell_goes_on_at_the_cursor(self):
        term = self.start()
        self.wait_picture(term)
        term.send("Escape")
        at, screen = self.assert_exit(term, 2)
        self.assertEqual(at, (13, 20))

    def test_ctrl_c_writes_caret_c_and_ends_with_255(self):
        term = self.start()
        self.wait_picture(term)
        term.send("C-c")
        at, screen = self.assert_exit(term, 255)
        self.assertEqual(screen.text(20, 13, 14), "^C")
        self.assertEqual(at[1], 21, "the line break after ^C")


class SignalExitsTest(TerminalCase):
    # signal, exit status of the shell's child, TERM
    SIGNALS = [
        (signal.SIGTERM, 143, "tmux-256color"), (signal.SIGHUP, 129, "tmux-256color"),
        (signal.SIGQUIT, 131, "tmux-256color"), (signal.SIGSEGV, 139, "tmux-256color"),
        (signal.SIGBUS, 135, "tmux-256color"), (signal.SIGFPE, 136, "tmux-256color"),
        (signal.SIGILL, 132, "tmux-256color"), (signal.SIGABRT, 134, "tmux-256color"),
        # vt100's capabilities carry padding, which a crash must not print
        (signal.SIGSEGV, 139, "vt100"),
        (signal.SIGINT, 255, "tmux-256color"),  # Ctrl-Break: the game's own way out
    ]

    def test_each_signal_gives_the_terminal_back(self):
        for sig, code, term_name in self.SIGNALS:
            with self.subTest(f"{sig.name} TERM={term_name}"):
                term = self.start(term=term_name)
                term.wait_text("TRIVEL")
                self.wait_piece(term, gems=GEMS_MONO if term_name == "vt100" else GEMS_16)
                os.kill(term.game_pid(), sig)
                at, screen = self.assert_exit(term, code)
                if sig == signal.SIGINT:
                    self.assertEqual(screen.text(20, 13, 14), "^C")
                else:
                    self.assertEqual(at, (13, 20), "the shell goes on where the game left off")


class GameOverTest(TerminalCase):
    kinds = KINDS

    def play_to_game_over(self, term):
        """Drops every piece at once in column 3 until the game waits for a key.

        Keys go only to a piece seen at its entry row (row 3), which a finished game
        never shows. A piece that lands at its first step (a gem at row 7) gets none:
        keys it leaves unread would answer the final wait. The game has ended when
        its last output is the bell and nothing follows for a second.
        """
        deadline = time.monotonic() + 60
        size, quiet_since = -1, time.monotonic()
        while time.monotonic() < deadline:
            screen = term.screen()
            if gem_look(screen.cell(19, 3)) in self.kind.gems:
                if gem_look(screen.cell(19, 7)) not in self.kind.gems:
                    term.send("Down", "Down")
                term.wait(lambda: gem_look(term.screen().cell(19, 3)) not in self.kind.gems,
                          "the piece to leave row 3", timeout=3)
                continue
            output = term.output()
            if len(output) != size:
                size, quiet_since = len(output), time.monotonic()
            elif (output.endswith(b"\a") and time.monotonic() - quiet_since > 1.0
                  and gem_look(screen.cell(19, 5)) in self.kind.gems):
                return screen
            time.sleep(POLL)
        self.fail(f"no game over within a minute:\n{term.screen().plain()}")

    def test_game_over_beeps_waits_and_a_key_ends_with_0(self):
        term = self.start(log=True)
        self.wait_picture(term)
        pid = term.game_pid()
        screen = self.play_to_game_over(term)
        gems = gems_in_field(screen, self.kind.gems)
        self.assertTrue(all((19, row) in gems for row in range(5, 21)),
                        "column 3 full up to its entry cell")
        self.assertEqual({column for column, _ in gems}, {19})
        self.assertNotIn((19, 3), gems)
        self.assertNotIn(process_state(pid), (None, "Z"), "the game waits for a key")
        self.assertIsNone(screen.find("EXIT="))

        term.send("Space")
        at, _ = self.assert_exit(term, 0)
        self.assertEqual(at, (13, 20))


class ClosedTerminalTest(TerminalCase):
    kinds = KINDS
    def assert_gone_within_a_second(self, pid):
        deadline = time.monotonic() + 1.0
        while process_state(pid) not in (None, "Z"):
            self.assertLess(time.monotonic(), deadline, "the game outlived its terminal")
            time.sleep(0.01)

    def test_the_game_ends_when_its_terminal_closes(self):
        # how the terminal goes away
        closings = [
            ("kill-server", lambda term: term.tmux("kill-server")),
            ("kill-window", lambda term: term.tmux("kill-window", "-t", "trivel:0")),
        ]
        for name, close in closings:
            with self.subTest(name):
                term = self.start()
                term.tmux("new-window", "-d", "-t", "trivel:1", "sleep 600")  # keeps the server
                self.wait_picture(term)
                pid = term.game_pid()
                close(term)
                self.assert_gone_within_a_second(pid)

    def test_end_of_file_on_a_terminal_input_ends_the_game(self):
        # The game reads a terminal of its own, which then goes away under it.
        master, slave = os.openpty()
        term = self.start(stdin=os.ttyname(slave))
        self.wait_picture(term)
        pid = term.game_pid()
        os.close(slave)
        os.close(master)
        self.assert_gone_within_a_second(pid)
        self.assert_exit(term, 129)  # the terminal hung up


if __name__ == "__main__":
    terminal_case.main()
