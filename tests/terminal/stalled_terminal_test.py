#!/usr/bin/env python3
"""A terminal that stops reading, a tty left non-blocking, a second reader of the
same tty, a terminal that goes away or that the game cannot open by its name: none
of them may hold the game or leave the terminal changed. Most tests here are the
terminal themselves: the game runs on a pty whose master side the test drives, so
that it can stop taking output (as a frozen ssh or a terminal's scroll lock does)
and read what the game sends.
"""

import contextlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import terminal_case
from pane import PATIENCE, process_state
from pty_game import PtyGame

QUIT_WITHIN = 1.0  # seconds a quit signal may take on a terminal that stopped reading


def cpu_seconds(pid):
    """User and system time the process has used."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class StalledOutputTest(terminal_case.TerminalCase):
    # case, the tty's description left non-blocking, the signal that ends the game,
    # the status it ends with: a Ctrl-C is the game's own way out, whose last
    # picture waits for room no longer than the rest of the give-back
    CASES = [("SIGTERM", False, signal.SIGTERM, -signal.SIGTERM),
             ("SIGTERM, the tty left non-blocking", True, signal.SIGTERM, -signal.SIGTERM),
             ("a crash", False, signal.SIGSEGV, -signal.SIGSEGV),
             ("SIGINT", False, signal.SIGINT, 255)]

    def test_a_terminal_that_stops_reading_neither_spins_nor_holds_a_quit(self):
        for name, nonblocking, sig, code in self.CASES:
            with self.subTest(name):
                game = PtyGame(self, self.binary, nonblocking)
                game.wait_first_picture()
                game.stop_output()
                # the next step's picture finds no room, and the game waits for it
                time.sleep(1.5)
                before = cpu_seconds(game.process.pid)
                time.sleep(2.0)
                self.assertLess(cpu_seconds(game.process.pid) - before, 0.2,
                                "the game spins while the terminal takes nothing")
                self.assertEqual(game.process.poll(), None)

                asked = time.monotonic()
                os.kill(game.process.pid, sig)
                try:
                    status = game.process.wait(timeout=QUIT_WITHIN)
                except subprocess.TimeoutExpired:
                    self.fail(f"{sig.name} did not end the game within {QUIT_WITHIN} s")
                self.assertLess(time.monotonic() - asked, QUIT_WITHIN)
                self.assertEqual(status, code)
                self.assertEqual(game.modes_now(), game.modes, "the modes were not put back")

    # case, the signal that ends the game, its status: a Ctrl-C is the game's own way
    # out, with a last picture of its own
    FULL = [("SIGTERM", signal.SIGTERM, -signal.SIGTERM),
            ("SIGHUP", signal.SIGHUP, -signal.SIGHUP),
            ("SIGINT", signal.SIGINT, 255)]

    def test_a_way_out_from_a_terminal_that_stopped_reading_still_resets_the_colours(self):
        # The pty fills up behind a terminal that reads nothing (a frozen ssh): the
        # picture it has not taken is dropped so that the reset fits.
        for name, sig, code in self.FULL:
            with self.subTest(name):
                game = PtyGame(self, self.binary)
                game.wait_first_picture()
                game.stop_reading()
                for _ in range(60):  # each one a whole repaint of a few KiB
                    os.kill(game.process.pid, signal.SIGWINCH)
                    time.sleep(0.01)
                time.sleep(0.5)
                before = len(game.output_now())
                os.kill(game.process.pid, sig)
                self.assertEqual(game.process.wait(timeout=QUIT_WITHIN), code)
                game.stop_reading(False)
                game.wait_until(lambda: len(game.output_now()) > before, "the bytes left")
                time.sleep(0.5)
                sent = game.output_now()[before:]
                # the leaving bytes end it: a reset, the terminal's own colours, the cursor
                self.assertRegex(sent, rb"\x1b\[m\x0f(\x1b\[39;49m)?\x1b\[\d+;\d+H$",
                                 f"the last bytes set colours, and no reset follows: {sent[-80:]!r}")
                self.assertEqual(game.modes_now(), game.modes, "the modes were not put back")

    def test_a_ctrl_z_stops_a_game_whose_terminal_stopped_reading(self):
        # as promptly as a Ctrl-C ends it: the give-back waits no longer for room
        game = PtyGame(self, self.binary, stoppable=True)
        game.wait_first_picture()
        game.stop_output()
        time.sleep(1.5)  # the next step's picture finds no room, and the game waits for it
        asked = time.monotonic()
        os.kill(game.process.pid, signal.SIGTSTP)
        game.wait_until(lambda: process_state(game.process.pid) == "T", "the game to stop",
                        QUIT_WITHIN)
        self.assertLess(time.monotonic() - asked, QUIT_WITHIN)
        self.assertEqual(game.modes_now(), game.modes, "the modes were not put back")
        os.kill(game.process.pid, signal.SIGCONT)
        game.stop_output(False)
        self.assertTrue(game.falls_on(), "the game did not go on after fg")

    def test_the_game_goes_on_when_the_terminal_reads_again(self):
        game = PtyGame(self, self.binary)
        game.wait_first_picture()
        game.stop_output()
        time.sleep(1.5)
        self.assertFalse(game.falls_on(1.0), "output went on while the terminal took none")
        game.stop_output(False)
        self.assertTrue(game.falls_on(), "the game did not go on after the terminal read again")
        self.assertEqual(game.process.poll(), None)


class BusyGameTest(terminal_case.TerminalCase):
    # Letters, which do nothing: the game never runs out of keys, and a write the
    # terminal takes only in part cannot leave a lone Esc behind, as a cut arrow would.
    KEYS = b"x" * 384

    def flood_until_gone(self, game, sig):
        """Types keys without a pause, and a second in sends `sig`; returns how long
        the game took to end after it (a little over QUIT_WITHIN at most)."""
        os.set_blocking(game.master, False)
        start, asked = time.monotonic(), None
        while game.process.poll() is None:
            now = time.monotonic()
            if asked is None and now - start > 1.0:
                os.kill(game.process.pid, sig)
                asked = now
            if asked is not None and now - asked > QUIT_WITHIN:
                break
            with contextlib.suppress(BlockingIOError):
                os.write(game.master, self.KEYS)
        self.assertIsNotNone(asked, "the game ended before the signal")
        return time.monotonic() - asked

    def test_a_flood_of_keys_holds_up_no_quit_signal(self):
        # A game that never runs out of keys never sleeps, where signals are let in.
        game = PtyGame(self, self.binary)
        game.wait_first_picture()
        self.assertLess(self.flood_until_gone(game, signal.SIGTERM), QUIT_WITHIN,
                        "SIGTERM waited for the keys to stop")
        self.assertEqual(game.process.wait(), -signal.SIGTERM)
        self.assertEqual(game.modes_now(), game.modes, "the modes were not put back")


class SlowTerminalTest(terminal_case.TerminalCase):
    def test_a_terminal_that_reads_again_after_a_while_gets_every_byte(self):
        # tmux stopped reads nothing, and repaints fill the pty until a write goes out
        # only in part; once tmux reads again the picture must be whole.
        term = self.start()
        self.wait_picture(term)
        game, server = term.game_pid(), int(term.info("#{pid}"))
        os.kill(server, signal.SIGSTOP)
        try:
            for _ in range(100):  # each one a whole repaint of a few KiB
                os.kill(game, signal.SIGWINCH)
                time.sleep(0.01)
        finally:
            os.kill(server, signal.SIGCONT)
        self.wait_picture(term)
        self.assert_piece_moves(term, "after the terminal read again")


class GoneOutputTest(terminal_case.TerminalCase):
    def test_a_write_to_a_terminal_that_has_gone_ends_the_game_as_a_hang_up(self):
        # The game reads a terminal that stays, so only its writes can find out.
        game = PtyGame(self, self.binary, keyboard_apart=True)
        game.wait_first_picture()
        game.hang_up()
        try:
            status = game.process.wait(timeout=QUIT_WITHIN + 1.0)  # the next step writes
        except subprocess.TimeoutExpired:
            self.fail("the game went on writing to a terminal that had gone")
        self.assertEqual(status, -signal.SIGHUP)
        self.assertEqual(game.modes_now(), game.modes, "the modes were not put back")


# Runs the game as a user who cannot open the test's pty by its name, as after su.
AS_NOBODY = ("setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups")


@unittest.skipUnless(os.geteuid() == 0 and shutil.which("setpriv"), "needs root and setpriv")
class BorrowedTerminalTest(terminal_case.TerminalCase):
    # how the game ends, the test's part in it, the status it ends with
    ENDS = [("Esc", lambda game: os.write(game.master, b"\x1b"), 2),
            ("SIGTERM", lambda game: os.kill(game.process.pid, signal.SIGTERM), -signal.SIGTERM),
            ("a crash", lambda game: os.kill(game.process.pid, signal.SIGSEGV), -signal.SIGSEGV)]

    def test_a_terminal_the_game_cannot_open_is_borrowed_and_left_as_found(self):
        # the game's own copy, which the other user may run wherever the build is
        folder = tempfile.mkdtemp(prefix="trivel-borrowed-")
        self.addCleanup(shutil.rmtree, folder)
        os.chmod(folder, 0o755)
        binary = shutil.copy(self.binary, folder)
        for name, end, status in self.ENDS:
            with self.subTest(name):
                game = PtyGame(self, binary, run_as=AS_NOBODY)
                game.wait_first_picture()
                self.assertTrue(game.falls_on(), "the game does not play on a borrowed terminal")
                end(game)
                self.assertEqual(game.process.wait(timeout=PATIENCE), status)
                self.assertTrue(os.get_blocking(game.slave), "the terminal was left non-blocking")
                self.assertEqual(game.modes_now(), game.modes, "the modes were not put back")


# Starts the game with descriptors FIRST to LAST open (on /dev/null) and a limit of
# LIMIT open files: what a parent that leaks descriptors, or a low ulimit -n, leaves.
CROWDED = (sys.executable, "-c", """
import os, resource, sys
first, last, limit = (int(value) for value in sys.argv[1:4])
hard = resource.getrlimit(resource.RLIMIT_NOFILE)[1]
resource.setrlimit(resource.RLIMIT_NOFILE, (min(max(limit, last + 64), hard), hard))
null = os.open("/dev/null", os.O_RDONLY)
os.set_inheritable(null, True)
for fd in range(first, last + 1):
    os.dup2(null, fd, inheritable=True)
if null > last or null < first:
    os.close(null)
resource.setrlimit(resource.RLIMIT_NOFILE, (limit, hard))
os.execv(sys.argv[4], sys.argv[4:])
""")

PLAYS = None  # the game starts, falls and ends on SIGTERM with the terminal given back


class CrowdedDescriptorsTest(terminal_case.TerminalCase):
    # case, the descriptors open at start, the limit of open files, what the game does
    # with each wait (PLAYS, or the one line it refuses with): select() can watch no
    # descriptor from 1024 on, and its wait needs a pipe
    CASES = [("1,019 descriptors open", (3, 1021), 4096, {"ppoll": PLAYS, "select": PLAYS}),
             ("every descriptor below 1024 taken", (3, 1023), 4096,
              {"ppoll": PLAYS, "select": "every descriptor below 1024 is taken, and its wait needs one"}),
             ("ulimit -n 5", (3, 2), 5, {"ppoll": PLAYS, "select": PLAYS}),
             ("ulimit -n 4", (3, 2), 4,
              {"ppoll": PLAYS, "select": "no descriptor is left for the pipe that wakes its wait"})]

    def test_a_game_plays_with_a_wait_that_keeps_every_signal_or_refuses_at_once(self):
        wait = os.environ.get("TRIVEL_WAIT", "ppoll")
        for name, (first, last), limit, outcomes in self.CASES:
            with self.subTest(name):
                game = PtyGame(self, self.binary,
                               run_as=(*CROWDED, str(first), str(last), str(limit)))
                if outcomes[wait] is PLAYS:
                    game.wait_first_picture()
                    self.assertTrue(game.falls_on(), "the game does not fall")
                    os.kill(game.process.pid, signal.SIGTERM)
                    self.assertEqual(game.process.wait(timeout=QUIT_WITHIN + 1.0), -signal.SIGTERM)
                else:
                    self.assertEqual(game.process.wait(timeout=PATIENCE), 2)
                    game.errors.seek(0)
                    self.assertEqual(game.errors.read().decode(), f"trivel: {outcomes[wait]}\n")
                    time.sleep(0.1)
                    self.assertEqual(game.sent(), 0, "something was sent to the terminal")
                self.assertEqual(game.modes_now(), game.modes, "the modes were not put back")


class SecondReaderTest(terminal_case.TerminalCase):
    READERS = 8          # other processes reading the game's terminal
    FLOOD = 4.0          # seconds of single keys typed meanwhile
    GAP = 0.0003         # seconds between two keys

    def test_other_readers_of_the_terminal_never_freeze_the_fall(self):
        game = PtyGame(self, self.binary)
        game.wait_first_picture()
        # Each key wakes every reader, and whichever comes first takes it: often not
        # the game, which was told that input was there.
        readers = [subprocess.Popen(["cat"], stdin=game.slave, stdout=subprocess.DEVNULL)
                   for _ in range(self.READERS)]
        try:
            deadline = time.monotonic() + self.FLOOD
            while time.monotonic() < deadline:
                os.write(game.master, b"x")  # a key that does nothing in play
                time.sleep(self.GAP)
        finally:
            for reader in readers:
                reader.kill()
                reader.wait()
        self.assertTrue(game.falls_on(), "the fall froze")
        self.assertNotIn(process_state(game.process.pid), (None, "Z"))


if __name__ == "__main__":
    terminal_case.main()
