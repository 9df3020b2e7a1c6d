#!/usr/bin/env python3
"""What the game refuses to start on, and that it leaves such a terminal untouched: a
stream that is no terminal, and a size too small that nothing but the terminfo entry
gives (a terminal too small that says so waits to be made larger instead)."""

import contextlib
import fcntl
import os
import struct
import subprocess
import termios

import terminal_case
from terminal_case import TerminalCase


ENVIRONMENT = {**{name: value for name, value in os.environ.items()
                  if name not in ("LINES", "COLUMNS")}, "TERM": "tmux-256color"}


class RefusalsTest(TerminalCase):
    def pty(self, columns, rows):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        self.addCleanup(os.close, master)
        self.addCleanup(os.close, slave)
        os.set_blocking(master, False)
        return master, slave

    TTY = "tty"  # the terminal of the case
    # case, standard input, standard output, the terminal's size, the message
    STREAMS = [
        ("input /dev/null", "/dev/null", TTY, (80, 25), "standard input is not a terminal"),
        ("input a pipe", subprocess.PIPE, TTY, (80, 25), "standard input is not a terminal"),
        ("output a pipe", TTY, subprocess.PIPE, (80, 25), "standard output is not a terminal"),
        ("output /dev/null", TTY, "/dev/null", (80, 25), "standard output is not a terminal"),
        # a terminal that reports no size, with no LINES and COLUMNS, has its terminfo
        # entry's, 80x24 here, and no resize can change it
        ("no size", TTY, TTY, (0, 0), "needs a terminal of at least 80x25, this one is 80x24"),
    ]

    def test_streams_that_cannot_be_played_on_are_refused_untouched(self):
        for name, stdin, stdout, (columns, rows), message in self.STREAMS:
            with self.subTest(name), contextlib.ExitStack() as files:
                master, slave = self.pty(columns, rows)
                modes = termios.tcgetattr(slave)
                stdin, stdout = (slave if s == self.TTY else
                                 files.enter_context(open(s, "r+b")) if isinstance(s, str) else s
                                 for s in (stdin, stdout))
                self.assert_refused_untouched(master, slave, modes, stdin, stdout,
                                              ENVIRONMENT, message)

    # TERM (None: unset), the message. A name that comes from outside (a client's
    # SendEnv) shows its control bytes visibly, and is cut at 64 bytes.
    TERMS = [
        (b"nosuchterm", "no terminfo entry describes TERM=nosuchterm"),
        (None, "TERM is not set, so no terminfo entry describes this terminal"),
        (b"", "TERM is not set, so no terminfo entry describes this terminal"),
        (b"x\x1b]0;owned\x07y", "no terminfo entry describes TERM=x^[]0;owned^Gy"),
        (b"\x1b[2J\x1b[H\x7f", "no terminfo entry describes TERM=^[[2J^[[H^?"),
        (b"a\x9b31mb\x9d0;t\x9c", "no terminfo entry describes TERM=a\\x9B31mb\\x9D0;t\\x9C"),
        (b"\xc2\x9b31m", "no terminfo entry describes TERM=\\xC2\\x9B31m"),
        (b"bad\xff\xfe\xc3(", "no terminfo entry describes TERM=bad\\xFF\\xFE\\xC3("),
        (b"\x01\r\nx", "no terminfo entry describes TERM=^A^M^Jx"),
        (b"\x1b" * 10_000, "no terminfo entry describes TERM=" + "^[" * 64),
        (b"z" * 10_000, "no terminfo entry describes TERM=" + "z" * 64),
    ]

    def test_a_terminal_no_terminfo_entry_describes_is_refused_by_its_name(self):
        for term, message in self.TERMS:
            with self.subTest(term[:20] if term else term):
                master, slave = self.pty(80, 25)
                env = {name: value for name, value in os.environb.items() if name != b"TERM"}
                if term is not None:
                    env[b"TERM"] = term
                self.assert_refused_untouched(master, slave, termios.tcgetattr(slave), slave, slave,
                                              env, message)

    def assert_refused_untouched(self, master, slave, modes, stdin, stdout, env, message):
        result = subprocess.run([self.binary], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                                timeout=20, env=env)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr.decode("latin-1"), f"trivel: {message}\n")
        self.assertTrue(result.stderr[:-1].isascii() and result.stderr[:-1].decode().isprintable(),
                        "the message is not one printable line")
        self.assertEqual(termios.tcgetattr(slave), modes, "the terminal modes changed")
        with self.assertRaises(BlockingIOError, msg="something was sent to the terminal"):
            os.read(master, 4096)



if __name__ == "__main__":
    terminal_case.main()
