#!/usr/bin/env python3
"""Entries that say more or less than a terminal should: an entry may switch the line
set on with no way off, have a reset too long to send or one that keeps the colours,
give Esc itself as an arrow, or ask for a string where a number goes. Whatever it says,
the shell gets the terminal back as it was, and Esc and Alt-] still end the game. Each
entry is tmux-256color changed, compiled with tic into a terminfo folder of the test's
own."""

import os
import select
import shutil
import subprocess
import tempfile
import termios

import terminal_case
from terminal_case import (ACS_FRAME, GEMS_16, GEMS_MONO, LOOK_16, LOOK_MONO, UTF8_FRAME,
                           TerminalCase)

DEFAULT_LOOK = (None, None, False, False)  # the terminal's own colours, no attribute
ASCII_FRAME = {c: (g, False) for c, g in zip("<>[]=|", "++++-|")}
TOO_LONG = r"\E[m" * 11   # 33 bytes: more than the game sends of one capability

# name, what the entry changes of tmux-256color (its sgr0 and sgr leave the line set
# too, so those go where the way off is what is tested)
ENTRIES = {
    "trivel-no-rmacs": "rmacs@, sgr0=\\E[m, sgr@, enacs@",
    "trivel-no-rmacs-enacs": "rmacs@, sgr0=\\E[m, sgr@",
    "trivel-long-rmacs": f"rmacs=^O{TOO_LONG}, sgr0=\\E[m, sgr@",
    "trivel-same-acs": "rmacs=^N, sgr0=\\E[m, sgr@",
    "trivel-long-sgr0": f"sgr0={TOO_LONG}^O, sgr@",
    "trivel-long-sgr0-8": f"sgr0={TOO_LONG}^O, sgr@, colors#8, pairs#64, "
                          "setaf=\\E[3%p1%dm, setab=\\E[4%p1%dm",
    "trivel-esc-left": "kcub1=\\E",
    "trivel-alt-bracket-left": "kcub1=\\E]",
    "trivel-left-begins-right": "kcub1=\\EO, kcuf1=\\EOC",
    # a switch into the line set that wants a parameter, sent unfilled, shows as text
    "trivel-smacs-parameter": "smacs=\\E(%p1%{48}%+%c, rmacs=\\E(B, sgr0=\\E[m, sgr@, enacs@",
    # a reset that leaves the colours on: only op takes them off
    "trivel-sgr0-keeps-colours": "sgr0=\\E[22;27m, sgr@",
    # parameters taken as strings, where the game gives numbers
    "trivel-string-cup": "cup=\\E[%i%p1%s;%p2%dH",
    "trivel-string-setaf": "setaf=\\E[3%p1%sm",
    "trivel-string-cuf": "cuf=\\E[%p1%sC",
}


def compile_entries():
    """A terminfo folder with ENTRIES in it, for TERMINFO."""
    folder = tempfile.mkdtemp(prefix="trivel-terminfo-")
    source = os.path.join(folder, "entries.src")
    with open(source, "w") as out:
        for name, changes in ENTRIES.items():
            out.write(f"{name}|tmux-256color changed,\n\t{changes}, use=tmux-256color,\n")
    subprocess.run(["tic", "-x", "-o", folder, source], check=True, capture_output=True,
                   env={**os.environ, "LC_ALL": "C"})
    return folder


class HostileEntryCase(TerminalCase):
    def setUp(self):
        self.terminfo = compile_entries()
        self.addCleanup(shutil.rmtree, self.terminfo, True)

    def start_on(self, entry, locale, before=""):
        return self.start(term=entry, locale=locale, env=f"TERMINFO={self.terminfo}",
                          before=before)

    def assert_shell_plain(self, term, code, frame):
        """The game ended with `code`, and the shell's next words show in the
        terminal's own look, not in the line set."""
        at, screen = self.assert_exit(term, code, frame)
        text = f"EXIT={code}"
        for offset in range(len(text)):
            cell = screen.cell(at[0] + offset, at[1])
            self.assertEqual((cell.look(), cell.acs), (DEFAULT_LOOK, False),
                             f"{text!r} at {at}: {cell}")


class LeavingSettingsTest(HostileEntryCase):
    # entry, locale, the frame as the game draws it there
    CASES = [("trivel-no-rmacs", "C", ASCII_FRAME),
             ("trivel-no-rmacs-enacs", "C", ASCII_FRAME),
             ("trivel-long-rmacs", "C", ASCII_FRAME),
             ("trivel-same-acs", "C", ASCII_FRAME),
             ("trivel-long-sgr0", "C", ACS_FRAME),
             ("trivel-long-sgr0-8", "C", ACS_FRAME),
             ("trivel-smacs-parameter", "C", ASCII_FRAME),
             ("trivel-sgr0-keeps-colours", "C.UTF-8", UTF8_FRAME)]

    def test_what_the_entry_cannot_switch_off_is_never_switched_on(self):
        for entry, locale, frame in self.CASES:
            with self.subTest(entry):
                term = self.start_on(entry, locale)
                term.wait_text("SCORE")
                screen = term.screen()
                # the corners of the well and of the SCORE window
                for column, row, corner in ((10, 1, "<"), (30, 1, "<"), (30, 5, "[")):
                    cell = screen.cell(column, row)
                    self.assertEqual(cell.glyph, frame[corner][0],
                                     f"frame at ({column},{row}): {cell}")
                    self.assertFalse(cell.bold, f"bold left on at ({column},{row}): {cell}")
                term.send("Escape")
                self.assert_shell_plain(term, 2, frame)


class EntryKeysTest(HostileEntryCase):
    def test_an_entry_key_that_is_a_way_out_is_no_arrow(self):
        # entry, what the test types, shell text first
        cases = [("trivel-esc-left", b"\x1b", ""),
                 ("trivel-esc-left", b"\x1b", "trap '' INT; "),  # no Ctrl-C to fall back on
                 ("trivel-alt-bracket-left", b"\x1b]", "")]
        for entry, typed, before in cases:
            with self.subTest(f"{entry} {typed!r} {before}"):
                term = self.start_on(entry, "C.UTF-8", before)
                self.wait_picture(term)
                term.send_bytes(typed)
                self.assert_shell_plain(term, 2, UTF8_FRAME)

    def test_a_key_that_begins_another_is_the_longer_one_when_it_comes_whole(self):
        term = self.start_on("trivel-left-begins-right", "C.UTF-8")
        piece = self.wait_piece(term)
        if piece.column > 13:  # room on the left, to tell a Left from a Right
            term.send_bytes(b"\x1bO")
            piece = self.wait_piece(term, what="the piece moved left",
                                    where=lambda p, was=piece.column: p.column < was)
        term.send_bytes(b"\x1bOC")
        self.wait_piece(term, what="the piece moved right by the entry's Right",
                        where=lambda p, was=piece.column: p.column > was)
        term.send("Escape")
        self.assert_shell_plain(term, 2, UTF8_FRAME)


class StringParametersTest(HostileEntryCase):
    # entry, its look and gems where the game plays without the capability
    PLAYED = [("trivel-string-setaf", LOOK_MONO, GEMS_MONO),   # no colours without setaf
              ("trivel-string-cuf", LOOK_16, GEMS_16)]          # moves without cuf

    def test_a_capability_that_takes_a_string_is_not_used(self):
        for entry, look, gems in self.PLAYED:
            with self.subTest(entry):
                term = self.start_on(entry, "C.UTF-8")
                self.wait_picture(term, look, UTF8_FRAME, gems)
                piece = self.wait_piece(term, gems)
                term.send("Left" if piece.column > 13 else "Right")
                self.wait_piece(term, gems, what="the piece moved",
                                where=lambda p, was=piece.column: p.column != was)
                term.send("Escape")
                self.assert_shell_plain(term, 2, UTF8_FRAME)

    def test_a_cursor_address_that_takes_a_string_is_refused_untouched(self):
        master, slave = os.openpty()
        self.addCleanup(os.close, master)
        self.addCleanup(os.close, slave)
        modes = termios.tcgetattr(slave)
        env = {**os.environ, "TERM": "trivel-string-cup", "TERMINFO": self.terminfo,
               "LC_ALL": "C.UTF-8"}
        result = subprocess.run([self.binary], stdin=slave, stdout=slave, stderr=subprocess.PIPE,
                                timeout=20, env=env)
        self.assertEqual((result.returncode, result.stderr.decode()),
                         (2, "trivel: this terminal (TERM=trivel-string-cup) cannot move the "
                             "cursor\n"))
        self.assertEqual(termios.tcgetattr(slave), modes, "the terminal modes changed")
        self.assertFalse(select.select([master], [], [], 0)[0], "bytes were sent")


if __name__ == "__main__":
    terminal_case.main()
