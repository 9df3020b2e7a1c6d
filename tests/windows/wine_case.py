"""What the tests of trivel.exe share: the game under wine in a tmux pane, and the
picture as wine's console shows it on a Unix terminal.

Everything here is written for wine 8 rather than for Windows:
  * wine's console host (conhost.exe --unix) turns the console's cells into escape
    sequences on the pane's terminal, so the pane module reads the picture back as it
    does for the terminal build; it prints the full-block glyph the game draws where
    the terminal build paints a space in the block's colour, and gives a black
    background as either 40 or the default 49;
  * a Ctrl-C in the pane reaches the whole process group as SIGINT, and wine turns it
    into the console's Ctrl-C event: the pane's shell survives it (its trap), and the
    terminal keeps its signals (with `stty -isig` wine would swallow the byte and all
    input after it);
  * the console keeps the size of the terminal it started on: a pane resized later is
    not seen, so a small console is only tested from the start;
  * a program run from the pane's shell gets a console of its own, so a test program
    that shares the game's console starts the game itself;
  * the tests find wine64 and the prefix in WINE and WINEPREFIX (CTest sets them; the
    prefix is made once per test run) and run it with WINEDLLOVERRIDES=winebus.sys=d,
    without the USB driver that polls at about 2 % of a core.

A test file defines classes named ...Test that derive from WineCase and ends with

    if __name__ == "__main__":
        wine_case.main()
"""

import os
import shlex
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))

import terminal_case  # noqa: E402
from terminal_case import (BLANK, BLOCK, Kind, TerminalCase, UTF8_FRAME,  # noqa: E402
                           falling_piece)
from pane import BLACK, BLUE, LIGHT_GREY, LIGHT_RED, YELLOW, Pane, process_state  # noqa: E402

# The field is the full-block glyph in black, on black or the default background.
terminal_case.LAYOUT = [(part, *place, BLOCK if part == "field" else text)
                        for part, *place, text in terminal_case.LAYOUT]
LOOK_WINE = {"score": (BLACK, LIGHT_GREY, False, False), "frame": (YELLOW, BLUE, False, False),
             "header": (LIGHT_RED, BLUE, False, False), "grey": (BLACK, LIGHT_GREY, False, False),
             "field": [(BLACK, BLACK, False, False), (BLACK, None, False, False)],
             "outside": BLANK}
# A gem is the full block in a bright colour.
GEMS_WINE = {(colour, BLOCK, False, False) for colour in range(9, 15)}
WINE_CONSOLE = Kind("wine console", "tmux-256color", "C.UTF-8", LOOK_WINE, UTF8_FRAME, GEMS_WINE)

START_PATIENCE = 20.0   # seconds: wine may start its server and services first


def windows_path(path):
    """A Unix path as a Windows program names it: on wine's drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wine_words(debug="-all"):
    """The environment and the loader that run a Windows program, as `env` words."""
    for name in ("WINE", "WINEPREFIX"):
        if not os.environ.get(name):
            raise AssertionError(f"{name} is not set: run the tests through ctest")
    return (f"WINEPREFIX={shlex.quote(os.environ['WINEPREFIX'])} WINEDLLOVERRIDES=winebus.sys=d "
            f"WINEDEBUG={shlex.quote(debug)} {shlex.quote(os.environ['WINE'])}")


class WinePane(Pane):
    """A pane that runs the exe under wine; its standard error (wine's trace, with
    `trace`) can go to a file."""

    def start_exe(self, exe, trace=None, debug="-all,trace+console", before="", **game):
        """The exe under wine; with `trace`, wine's trace of the `debug` channels goes
        to that file (a relay trace shows only the game's own calls: see
        wine_prefix.cmake)."""
        before = (f"exec 3>{shlex.quote(trace)}; " if trace else "") + before
        env = wine_words(debug if trace else "-all")
        return self.start_game(exe, env=env, before=before, **game)

    def is_game(self, pid):
        """The exe runs in a wine process whose command line names it."""
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return os.path.basename(self.binary).encode() in cmdline.read()

    def wait_screen(self, problems, what, timeout=START_PATIENCE):
        return super().wait_screen(problems, what, timeout)

    def wait_text(self, text, timeout=START_PATIENCE):
        return super().wait_text(text, timeout)


class WineCase(TerminalCase):
    kinds = [WINE_CONSOLE]
    kind = WINE_CONSOLE

    def terminal(self, width=80, height=25):
        pane = WinePane(width, height)
        self.addCleanup(pane.close)
        return pane

    def start(self, width=80, height=25, trace=None, **game):
        game.setdefault("term", self.kind.term)
        game.setdefault("locale", self.kind.locale)
        return self.terminal(width, height).start_exe(self.binary, trace=trace, **game)

    def assert_runs(self, term):
        self.assertNotIn(process_state(term.game_pid()), (None, "Z"), "the game has ended")


def main():
    terminal_case.main()


__all__ = ["WineCase", "WINE_CONSOLE", "GEMS_WINE", "falling_piece", "main", "windows_path",
           "wine_words"]
