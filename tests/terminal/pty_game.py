"""The game on a pty the test holds: the test is the terminal, reads all the game
sends and can stop taking it, change the size the pty reports, or go away."""

import fcntl
import os
import select
import struct
import subprocess
import tempfile
import termios
import threading
import time

from pane import PATIENCE


class PtyGame:
    """The game with a pty's slave as standard input and output; the test holds the
    master and keeps reading it, unless told to stop the output."""

    def __init__(self, test, binary, nonblocking=False, keyboard_apart=False, run_as=(),
                 size=(80, 25), env=None, stoppable=False):
        self.master, self.slave = os.openpty()
        test.addCleanup(self.close)
        self.resize(*size)
        # The slave's description is the game's standard input and output: a flag set
        # on it is what another program leaves behind on a shared terminal.
        os.set_blocking(self.slave, not nonblocking)
        # With keyboard_apart the game reads a second pty, which stays when the first goes.
        self.keyboard_master, self.keyboard = os.openpty() if keyboard_apart else (None, None)
        self.modes = termios.tcgetattr(self.keyboard or self.slave)
        self.output = bytearray()
        self.lock = threading.Lock()
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            [*run_as, binary], stdin=self.keyboard or self.slave, stdout=self.slave, stderr=self.errors,
            env={"TERM": "tmux-256color", "LC_ALL": "C.UTF-8", "PATH": os.environ["PATH"],
                 **(env or {})},
            # A session of its own keeps the test's signals from it; but a session
            # leader's process group is orphaned, where a stop signal is dropped, so
            # a game that must stop has a group of its own in the test's session.
            start_new_session=not stoppable, process_group=0 if stoppable else None)
        self.stopping = threading.Event()
        self.reading = threading.Event()
        self.reading.set()
        self.reader = threading.Thread(target=self._drain, daemon=True)
        self.reader.start()

    def _drain(self):
        # looks every 20 ms whether to stop: the master is only let go of once no
        # read holds it
        while not self.stopping.is_set():
            if not self.reading.wait(0.02) or not select.select([self.master], [], [], 0.02)[0]:
                continue
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            with self.lock:
                self.output.extend(data)

    def resize(self, columns, rows):
        """The size the pty reports (0x0: none, as on a serial line). The game is no
        process of the pty's session, so a test that resizes it sends SIGWINCH itself."""
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def sent(self):
        with self.lock:
            return len(self.output)

    def wait_until(self, condition, what, timeout=PATIENCE):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                raise AssertionError(f"gave up waiting for {what}")
            time.sleep(0.02)

    def shows(self, text):
        with self.lock:
            return text in self.output

    def wait_first_picture(self):
        # the well's frame is the last of the first paint to draw: its lower-right
        # corner is the second one sent, after the SCORE window's
        def corners():
            with self.lock:
                return self.output.count("\u255b".encode())
        self.wait_until(lambda: corners() >= 2, "the first picture")

    def falls_on(self, seconds=2.0):
        """The game still sends pictures: a piece falls a row in under a second."""
        before = self.sent()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.sent() > before:
                return True
            time.sleep(0.02)
        return False

    def stop_output(self, stopped=True):
        """The terminal stops taking the game's output, or takes it again."""
        termios.tcflow(self.slave, termios.TCOOFF if stopped else termios.TCOON)

    def stop_reading(self, stopped=True):
        """The test stops reading what the game sends, or reads again: the pty fills up
        as behind a frozen ssh, and the game's writes find no room."""
        if stopped:
            self.reading.clear()
        else:
            self.reading.set()

    def output_now(self):
        with self.lock:
            return bytes(self.output)

    def modes_now(self):
        return termios.tcgetattr(self.keyboard or self.slave)

    def hang_up(self):
        """The terminal the game writes to goes away."""
        self.stopping.set()
        self.reader.join()
        os.close(self.master)
        self.master = None

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.master is not None:
            termios.tcflow(self.slave, termios.TCOON)
        self.stopping.set()
        self.reader.join()
        for fd in (self.master, self.slave, self.keyboard_master, self.keyboard):
            if fd is not None:
                os.close(fd)
        self.errors.close()
