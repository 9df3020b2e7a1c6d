#!/usr/bin/env python3
"""trivel.exe owns the whole console window, as the terminal build owns its terminal:
in a 120x30 console that still shows 40 lines of the shell's output, every cell
outside the game's 80x25 is blank once the game shows, and stays so after it ends.
A window scrolled back into the console's history while the game plays leaves that
history as it was, and the game where it started: a test program on the game's own
console (scrolled_console_probe.cpp) scrolls it and reads the buffer back, as wine's
console on a Unix terminal cannot show a scrolled window in the pane."""

import os
import shlex
import shutil
import tempfile
import time

import wine_case
from wine_case import WineCase, windows_path, wine_words

WIDTH, HEIGHT = 120, 30
# 40 lines the width of the window, as a shell leaves them before the game
OLD_TEXT = ('i=1; while [ $i -le 40 ]; do printf "old line %02d %0106d\\n" $i 0; '
            'i=$((i + 1)); done; ')


class WholeWindowTest(WineCase):
    def assert_only_the_game(self, screen, when):
        blank = screen.cell(1, 1)   # outside the windows: the console's own attribute
        self.assertEqual(blank.glyph, " ")
        stale = [(column, row) for row in range(1, HEIGHT + 1) for column in range(1, WIDTH + 1)
                 if (column > 80 or row > 25) and not screen.cell(column, row).shows_as(blank)]
        self.assertEqual(stale, [], f"cells outside the game {when}:\n{screen.plain()}")

    def test_a_larger_console_shows_only_the_game(self):
        term = self.start(WIDTH, HEIGHT, before=OLD_TEXT)
        self.wait_picture(term)
        self.assert_only_the_game(term.screen(), "once it shows")
        term.send("Escape")
        _, screen = self.assert_exit(term, 2)
        self.assert_only_the_game(screen, "after it ended")


class ScrolledWindowTest(WineCase):
    def report(self, path):
        """The probe's findings: {name: [words]}, and the history rows it saw changed."""
        def done():
            return os.path.exists(path) and "exit_code" in open(path, errors="replace").read()
        deadline = time.monotonic() + 40
        while not done() and time.monotonic() < deadline:
            time.sleep(0.2)
        with open(path, errors="replace") as report:
            lines = report.read().splitlines()
        findings = {line.split()[0]: line.split()[1:] for line in lines if line.strip()}
        self.assertIn("exit_code", findings, "\n".join(lines))
        return findings, [line for line in lines if line.startswith("changed")]

    def test_a_window_scrolled_into_the_history_leaves_it_untouched(self):
        folder = tempfile.mkdtemp(prefix="trivel-scroll-")
        self.addCleanup(shutil.rmtree, folder, True)
        report = os.path.join(folder, "report")
        probe = os.environ["TRIVEL_CONSOLE_PROBE"]
        term = self.terminal(WIDTH, HEIGHT)
        term.run(["sh", "-c", f"{wine_words()} {shlex.quote(probe)} "
                  f"{shlex.quote(windows_path(self.binary))} {shlex.quote(windows_path(report))}; "
                  "sleep 600"])
        findings, changed = self.report(report)
        self.assertEqual(findings["game_row"], ["270"], "the game at the window's top-left")
        self.assertEqual(findings["history_during"], ["0"], "\n".join(changed))
        self.assertEqual(findings["history_after"], ["0"], "\n".join(changed))
        self.assertEqual(findings["exit_code"], ["2"], "Esc ended the game")
        self.assertEqual(findings["title_during"], ["trivel"], "the game's title while it plays")
        self.assertEqual(findings["title_after"], ["history"], "the console's own given back")
        self.assertEqual(findings["cursor"], ["12", str(270 + 19)],
                         "the cursor on the well's bottom-left cell of the picture")


if __name__ == "__main__":
    wine_case.main()
