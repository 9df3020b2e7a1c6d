#!/usr/bin/env python3
"""Terminals as they exist: direct colour, no cursor addressing, and any size a
terminal can report, at start and during play."""

import fcntl
import os
import select
import signal
import struct
import subprocess
import termios
import time

import terminal_case
from terminal_case import FIELD_COLUMNS, FIELD_ROWS, TerminalCase
from pane import BLUE, LIGHT_GREY, LIGHT_RED, PATIENCE, VGA, YELLOW, rgb

GEM_COLOURS = {VGA[colour] for colour in range(9, 15)}


class GamePty:
    """The game on a pseudo-terminal the test holds: its size set and changed at
    will, everything it writes read back."""

    def __init__(self, test, binary, columns, rows, term="tmux-256color"):
        self.master, slave = os.openpty()
        test.addCleanup(os.close, self.master)
        self.resize(columns, rows, slave)
        # Without address randomisation the pages mapped around each one touched are
        # the same from run to run, so that peaks can be compared to a few kB.
        self.game = subprocess.Popen(
            ["setarch", "-R", binary], stdin=slave, stdout=slave, stderr=subprocess.PIPE,
            start_new_session=True, env={**os.environ, "TERM": term, "LC_ALL": "C.UTF-8"})
        test.addCleanup(self.kill)
        self.slave = slave
        test.addCleanup(os.close, slave)
        self.output = b""

    def resize(self, columns, rows, fd=None):
        fcntl.ioctl(self.master if fd is None else fd, termios.TIOCSWINSZ,
                    struct.pack("HHHH", rows, columns, 0, 0))

    def read_until(self, wanted, start=0, timeout=PATIENCE):
        """Reads until `wanted` appears in the output after `start`; False if it never does."""
        deadline = time.monotonic() + timeout
        while wanted not in self.output[start:]:
            left = deadline - time.monotonic()
            if left <= 0 or self.game.poll() is not None:
                return False
            if select.select([self.master], [], [], min(left, 0.1))[0]:
                try:
                    self.output += os.read(self.master, 65536)
                except OSError:
                    return False
        return True

    def drain(self, seconds):
        """Reads what comes for a while: the game goes on playing meanwhile."""
        self.read_until(b"\0never\0", timeout=seconds)

    def peak_memory_kib(self):
        with open(f"/proc/{self.game.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        raise AssertionError("no VmHWM for the game")

    def kill(self):
        if self.game.poll() is None:
            self.game.kill()
        self.game.communicate()


class TerminalKindsTest(TerminalCase):
    def test_direct_colour_terminals_get_the_pc_colours_as_rgb(self):
        for term_name in ("xterm-direct", "kitty-direct"):
            with self.subTest(term_name):
                term = self.start(term=term_name)
                term.wait_text("TRIVEL")

                def field_gems(screen):
                    return {rgb(screen.cell(c, r).bg, "000000")
                            for r in FIELD_ROWS for c in FIELD_COLUMNS} & GEM_COLOURS
                screen = term.wait_screen(lambda s: [] if field_gems(s) else ["no gem"],
                                          "a gem in one of the bright VGA colours")
                frame, header, score = screen.cell(10, 1), screen.cell(16, 1), screen.cell(31, 2)
                self.assertEqual((rgb(frame.fg, ""), rgb(frame.bg, "")), (VGA[YELLOW], VGA[BLUE]))
                self.assertEqual(rgb(header.fg, ""), VGA[LIGHT_RED])
                self.assertEqual(rgb(score.bg, ""), VGA[LIGHT_GREY])
                term.send("Escape")
                self.assert_exit(term, 2)

    def test_a_terminal_that_cannot_move_the_cursor_is_refused_untouched(self):
        for term_name in ("dumb", "lpr"):
            with self.subTest(term_name):
                game = GamePty(self, self.binary, 80, 25, term=term_name)
                modes = termios.tcgetattr(game.slave)
                _, errors = game.game.communicate(timeout=20)
                self.assertEqual(game.game.returncode, 2)
                self.assertEqual(errors.decode(),
                                 f"trivel: this terminal (TERM={term_name}) cannot move the cursor\n")
                self.assertEqual(termios.tcgetattr(game.slave), modes, "the modes changed")
                self.assertFalse(select.select([game.master], [], [], 0)[0], "bytes were sent")

    def test_any_size_works_at_start_and_in_play_and_memory_does_not_grow_with_it(self):
        peaks = {}
        for columns, rows in ((80, 25), (2000, 1000), (65535, 65535)):
            with self.subTest(f"{columns}x{rows}"):
                game = GamePty(self, self.binary, columns, rows)
                self.assertTrue(game.read_until(b"TRIVEL"), game.output[-200:])
                game.drain(1.5)  # a piece enters and falls two rows
                peaks[columns, rows] = game.peak_memory_kib()
                for to_columns, to_rows in ((65535, 65535), (32768, 32768), (80, 25)):
                    mark = len(game.output)
                    game.resize(to_columns, to_rows)
                    game.game.send_signal(signal.SIGWINCH)
                    self.assertTrue(game.read_until(b"TRIVEL", mark),
                                    f"no repaint at {to_columns}x{to_rows}")
                os.write(game.master, b"\033")
                self.assertEqual(game.game.wait(timeout=PATIENCE), 2)
        self.assertLessEqual(max(peaks.values()) - min(peaks.values()), 100, peaks)  # KiB


if __name__ == "__main__":
    terminal_case.main()
