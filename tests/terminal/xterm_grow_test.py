#!/usr/bin/env python3
"""A desktop's terminal opens at 80x24, as a menu launch of the desktop entry does:
the game asks it to grow to 80x25 and starts once it has. Here the terminal is a real
xterm on Xvfb, with window operations allowed (XTerm*allowWindowOps, which is off by
default; terminals built on VTE take the request as they are). The game runs under
script(1), which passes its bytes and the window's size through and keeps a copy of
what it sent (flushed at each write); without window operations the same xterm stays at 80x24 and the game
waits."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

import terminal_case
from pane import PATIENCE

CORNER = "\u255b".encode()  # the lower-right corner of a window: two in a whole picture
MESSAGE = b"make the window at least 80x25 (it is 80x24)"


class XtermGrowTest(terminal_case.TerminalCase):
    def setUp(self):
        for program in ("Xvfb", "xterm", "script"):
            self.assertIsNotNone(shutil.which(program), f"{program} is needed (tools/test-packages.txt)")
        self.folder = tempfile.mkdtemp(prefix="trivel-xterm-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-nolisten", "tcp",
                                        "-screen", "0", "1280x1024x24"], pass_fds=(write,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        self.addCleanup(self.end, self.server)
        with os.fdopen(read) as display:
            self.display = ":" + display.readline().strip()
        self.assertNotEqual(self.display, ":", "Xvfb did not start")

    def end(self, process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def path(self, name):
        return os.path.join(self.folder, name)

    def read(self, name):
        try:
            with open(self.path(name), "rb") as file:
                return file.read()
        except FileNotFoundError:
            return b""

    def wait_for(self, condition, what, timeout=PATIENCE):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                raise AssertionError(f"gave up waiting for {what}; the game sent "
                                     f"{self.read('log')[-300:]!r}")
            time.sleep(0.05)

    def after_message(self):
        """What the game sent after it said the terminal is too small: while it waits,
        nothing; once the terminal is large enough, the whole picture."""
        sent = self.read("log")
        return sent[sent.find(MESSAGE) + len(MESSAGE):] if MESSAGE in sent else b""

    def start_xterm(self, window_ops):
        """xterm at 80x24 running the game; its size before and after go to files."""
        script = self.path("in-xterm.sh")
        with open(script, "w") as file:
            file.write(f"""#!/bin/sh
stty size > '{self.path("before")}'
script -qef -c 'echo $$ > "{self.path("pid")}"; exec "{self.binary}"' '{self.path("log")}'
echo $? > '{self.path("status")}'
stty size > '{self.path("after")}'
""")
        os.chmod(script, 0o755)
        xterm = subprocess.Popen(
            ["xterm", "-xrm", f"XTerm*allowWindowOps: {'true' if window_ops else 'false'}",
             "-geometry", "80x24", "-e", script],
            env={"DISPLAY": self.display, "LC_ALL": "C.UTF-8", "PATH": os.environ["PATH"],
                 "HOME": self.folder},
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.end, xterm)
        self.wait_for(lambda: self.read("pid").strip(), "the game to start in xterm")
        return xterm

    def stop_game(self, xterm):
        os.kill(int(self.read("pid")), signal.SIGTERM)
        self.wait_for(lambda: self.read("after").strip(), "the game to end")
        xterm.wait(timeout=PATIENCE)
        self.assertEqual(self.read("status").strip(), b"%d" % (128 + signal.SIGTERM))

    def test_xterm_at_80x24_grows_to_80x25_and_the_game_starts(self):
        xterm = self.start_xterm(window_ops=True)
        self.wait_for(lambda: self.after_message().count(CORNER) >= 2, "the first picture")
        sent = self.read("log")
        self.assertEqual(sent.count(b"\x1b[8;25;80t"), 1, "asked once")
        self.assertLess(sent.find(b"\x1b[8;25;80t"), sent.find(MESSAGE), "asked before the wait")
        time.sleep(1.5)  # a column falls a row in under a second
        played = len(self.read("log"))
        self.assertGreater(played, len(sent), "the game does not play")
        self.stop_game(xterm)
        self.assertEqual(self.read("before").split(), [b"24", b"80"])
        self.assertEqual(self.read("after").split(), [b"25", b"80"])

    def test_without_window_operations_xterm_stays_and_the_game_waits(self):
        xterm = self.start_xterm(window_ops=False)
        self.wait_for(lambda: MESSAGE in self.read("log"), "the message")
        time.sleep(1.5)
        self.assertEqual(self.after_message().count(CORNER), 0, "the game started at 80x24")
        self.stop_game(xterm)
        self.assertEqual(self.read("after").split(), [b"24", b"80"])


if __name__ == "__main__":
    terminal_case.main()
