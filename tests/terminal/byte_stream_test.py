#!/usr/bin/env python3
"""The bytes a short game sends, as the terminal receives them: never a switch to the
alternate screen, no attribute reset while playing, one write for each picture, a
descent step and a sideways move in few bytes, and the colours as RGB values where the
terminal says it reads them."""

import os
import re
import shlex
import signal
import shutil
import subprocess
import tempfile
import time

import terminal_case
from terminal_case import (GEMS_16, GEMS_RGB, LOOK_RGB, TERMINALS, UTF8_FRAME, TerminalCase,
                           as_rgb, falling_piece)
from pane import ALTERNATE_SCREEN, BLUE, LIGHT_GREY, LIGHT_RED, YELLOW, attribute_resets

STEP_BYTES = 60     # at most, for one descent step at 16 colours
LEFT_BYTES = 75     # at most, for the answer to one Left
QUIET = 0.05        # output closer than this is one picture
CURSOR_MODES = re.compile(rb"\x1b\[\??(?:12|25|34)[hl]")   # blinking, visible, very visible
SGR = re.compile(rb"\x1b\[([0-9;:]*)m")
PALETTE_CHANGES = re.compile(rb"\x1b\](?:4|10|11|104|110|111)[;\x07\x1b]")


def colour_codes(data):
    """Return the colours the SGR sequences in data set: "93", "48;2;0;0;170", "39" ..."""
    codes = []
    for match in SGR.finditer(data):
        params = match.group(1).decode().split(";")
        while params:
            code = params.pop(0)
            if code in ("38", "48") and params[:1] == ["2"]:
                code, params = ";".join([code] + params[:4]), params[4:]
            elif code in ("38", "48") and params[:1] == ["5"]:
                code, params = ";".join([code] + params[:2]), params[2:]
            if code.split(";")[0] in {str(n) for n in [*range(30, 40), *range(40, 50),
                                                       *range(90, 98), *range(100, 108)]}:
                codes.append(code)
    return codes


def writes_of(pid):
    """The write() calls the process has made (/proc/PID/io)."""
    with open(f"/proc/{pid}/io") as io:
        return int(next(line for line in io if line.startswith("syscw:")).split()[1])


class ByteStreamTest(TerminalCase):
    def start_watched(self, **game):
        """The game in a pane whose output a control client sees from the first byte."""
        term = self.terminal()
        term.run(["sleep", "600"])
        control = term.control()
        start = control.mark()
        term.start_game(self.binary, log=True, **game)
        return term, control, start

    def next_picture(self, control, index, what, timeout=3.0):
        burst = control.next_burst(index, time.monotonic() + timeout, QUIET)
        self.assertIsNotNone(burst, f"no output for {what} within {timeout} s")
        return burst

    # TERM, locale, frame glyphs: the four kinds of terminal, and one whose entry has
    # more to send at start (under curses its first picture went out in two writes)
    STARTS = [(term_name, locale, frame) for _, term_name, locale, _, frame, _ in TERMINALS] + [
        ("rxvt-unicode", "C.UTF-8", UTF8_FRAME)]

    def test_the_first_picture_takes_as_many_writes_everywhere_and_no_mode_switch(self):
        # The sanitizers write a little of their own at start, so the count of the
        # first terminal stands for one write of the picture.
        at_start = {}
        for term_name, locale, frame in self.STARTS:
            with self.subTest(f"TERM={term_name} LC_ALL={locale}"):
                term = self.start(term=term_name, locale=locale, log=True)
                term.wait_text("SCORE")
                at_start[term_name, locale] = writes_of(term.game_pid())
                term.send("Left")
                term.send("Escape")
                self.assert_exit(term, 2, frame)
                sent = term.output()
                self.assertIn(b"TRIVEL", sent, "the log holds the game's output")
                self.assertEqual(ALTERNATE_SCREEN.findall(sent), [])
                # The game never hides the cursor, so it sends nothing that shows it
                # (xterm's cnorm would also stop a blinking cursor from blinking).
                self.assertEqual(CURSOR_MODES.findall(sent), [])
        self.assertEqual(len(set(at_start.values())), 1, f"write() calls at start: {at_start}")

    def test_while_playing_one_write_a_picture_no_reset_and_few_bytes(self):
        term, control, index = self.start_watched()
        index = self.next_picture(control, index, "the first picture").next
        self.wait_picture(term)
        pid = term.game_pid()
        writes = writes_of(pid)
        pictures, steps, lefts = [], [], []

        def take(what):
            """The next picture: its bytes and the piece it shows."""
            nonlocal index
            burst = self.next_picture(control, index, what)
            index = burst.next
            pictures.append(burst.data)
            self.assertEqual(writes_of(pid) - writes, len(pictures),
                             f"write() calls for {len(pictures)} pictures")
            return len(burst.data), falling_piece(term.screen(), GEMS_16)

        piece = falling_piece(term.screen(), GEMS_16)
        # descent steps; a key goes in just after a step, so that its answer is a
        # picture of its own; Right puts the piece back
        for key in (None, None, "Left", "Right", "Left", "Right"):
            size, moved = take("a descent step")
            self.assertEqual((moved.column, moved.top, moved.looks),
                             (piece.column, piece.top + 1, piece.looks), "one step down")
            steps.append(size)
            piece = moved
            if key:
                term.send(key)
                size, moved = take(f"the answer to {key}")
                across = -2 if key == "Left" else 2
                self.assertEqual((moved.column, moved.top), (piece.column + across, piece.top))
                if key == "Left":
                    lefts.append(size)
                piece = moved
        self.assertEqual([r for data in pictures for r in attribute_resets(data)], [])
        self.assertLessEqual(max(steps), STEP_BYTES, f"bytes of each step: {steps}")
        self.assertLessEqual(max(lefts), LEFT_BYTES, f"bytes of each Left: {lefts}")
        term.send("Escape")
        self.assert_exit(term, 2)


class ColourModesTest(TerminalCase):
    OWN = {"39", "49"}   # op: the terminal's own colours, outside the windows
    # The frame, its header and the score window's grey, as each mode sends them.
    RGB = {as_rgb(YELLOW), as_rgb(BLUE, True), as_rgb(LIGHT_RED), as_rgb(LIGHT_GREY, True)}
    PALETTE = {"93", "44", "91", "47"}
    # TERM, COLORTERM, the frame's colours as they must go out
    MODES = [("xterm-256color", "truecolor", RGB), ("tmux-256color", "24bit", RGB),
             ("trivel-tc", "", RGB),                     # tmux-256color with Tc
             ("xterm-256color", "", PALETTE), ("xterm-256color", "yes", PALETTE),
             ("xterm-16color", "truecolor", PALETTE)]   # fewer than 256 colours: the palette

    def setUp(self):
        self.terminfo = tempfile.mkdtemp(prefix="trivel-terminfo-")
        self.addCleanup(shutil.rmtree, self.terminfo, True)
        subprocess.run(["tic", "-x", "-o", self.terminfo, "-"], check=True, capture_output=True,
                       input=b"trivel-tc|tmux-256color with Tc,\n\tTc, use=tmux-256color,\n")

    def test_the_vga_colours_go_out_as_rgb_values_where_the_terminal_says_they_show(self):
        for term_name, colour_term, frame in self.MODES:
            with self.subTest(f"TERM={term_name} COLORTERM={colour_term}"):
                env = f"TERMINFO={self.terminfo}" + (f" COLORTERM={colour_term}" if colour_term else "")
                term = self.start(term=term_name, env=env, log=True)
                if frame is self.RGB:
                    self.wait_picture(term, LOOK_RGB, UTF8_FRAME, GEMS_RGB)
                else:
                    self.wait_picture(term)
                term.send("Escape")
                self.assert_exit(term, 2)
                sent = term.output()
                # the terminal's palette and its own colours are never changed (OSC 4,
                # 10, 11 and their resets)
                self.assertEqual(PALETTE_CHANGES.findall(sent), [])
                codes = set(colour_codes(sent))
                self.assertLessEqual(frame, codes)
                if frame is self.RGB:
                    # every colour of the game as its VGA value, none of the palette's
                    self.assertEqual({c for c in codes - self.OWN if ";2;" not in c}, set())
                    self.assertLessEqual({c[3:] for c in codes - self.OWN},
                                         {as_rgb(n)[3:] for n in range(16)})
                else:
                    self.assertEqual({c for c in codes if ";2;" in c}, set())

    def test_under_screen_the_colorterm_it_passes_on_is_not_taken(self):
        # GNU screen keeps the COLORTERM of the terminal it runs in, and turns RGB
        # colours into other attributes: the game draws with the palette there.
        term = self.terminal(80, 26)
        # screen's sockets in a folder of this test's (mode 0700, as screen wants): a
        # closed pane only detaches screen, so the cleanup ends the session itself
        sockets = tempfile.mkdtemp(prefix="trivel-screen-")
        self.addCleanup(shutil.rmtree, sockets, True)
        self.addCleanup(end_screens, sockets)
        game = shlex.quote(f"{shlex.quote(self.binary)}; sleep 600")
        term.run(["sh", "-c", f"exec env COLORTERM=truecolor SCREENDIR={sockets} "
                              f"screen -q -S game -T screen-256color sh -c {game}"])
        self.wait_picture(term)


def end_screens(sockets, patience=5.0):
    """End every screen session whose socket is in the folder `sockets`, and its
    windows' programs: ask it to quit, then kill what is still there after `patience`
    seconds."""
    pids = [int(name.split(".")[0]) for name in os.listdir(sockets)
            if name.split(".")[0].isdigit()]
    subprocess.run(["screen", "-S", "game", "-X", "quit"], capture_output=True, timeout=10,
                   env={**os.environ, "SCREENDIR": sockets})
    deadline = time.monotonic() + patience
    while pids and time.monotonic() < deadline:
        pids = [pid for pid in pids if alive(pid)]
        time.sleep(0.05)
    for pid in pids:
        os.kill(pid, signal.SIGKILL)  # its pty closes: the programs in it hang up


def alive(pid):
    """Whether the process `pid` is still there (not yet reaped counts as gone)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


if __name__ == "__main__":
    terminal_case.main()
