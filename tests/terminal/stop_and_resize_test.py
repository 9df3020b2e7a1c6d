#!/usr/bin/env python3
"""A stop from the keyboard or from outside, and a terminal that changes size: the
game gives the terminal back while it cannot play and repaints when it can."""

import os
import signal
import termios

import terminal_case
from terminal_case import FIELD_ROWS, KINDS, TerminalCase, falling_piece
from pane import RESTORED, process_state


class StopAndResizeTest(TerminalCase):
    kinds = KINDS
    PIECE_COLUMN = {(column, row) for column in (19, 20) for row in FIELD_ROWS}

    def test_ctrl_z_stops_with_the_terminal_back_and_fg_repaints(self):
        # Job control: a shell without it leaves the game in an orphaned process
        # group, where the kernel ignores stop signals.
        term = self.start(job_control=True)
        before = self.wait_picture(term)
        pid = term.game_pid()
        piece = self.wait_piece(term)
        self.assertEqual(term.pane_modes()["icanon"], False, "the game has the terminal")

        term.send("C-z")
        term.wait(lambda: process_state(pid) == "T", "the game to stop")
        term.wait_text("STOPPED=148")
        self.assertEqual(term.pane_modes(), RESTORED)
        self.assertFalse(term.alternate_screen())

        term.send("Enter")  # the shell reads a line, then fg
        after = term.wait_screen(lambda s: [
            f"({c},{r}) is {s.cell(c, r)}, was {before.cell(c, r)}"
            for r in range(1, 26) for c in range(1, 81)
            if (c, r) not in self.PIECE_COLUMN and s.cell(c, r) != before.cell(c, r)],
            "the same picture after fg")
        resumed = falling_piece(after, self.kind.gems)
        self.assertIsNotNone(resumed)
        self.assertEqual((resumed.column, resumed.looks), (piece.column, piece.looks))
        self.assertEqual(term.pane_modes()["icanon"], False, "the game took the terminal back")
        self.assertEqual(term.cursor(), (13, 20))

        self.move_piece(term, lambda piece: "Left", lambda before, after: after.column == before.column - 2,
                        "the piece moved left after fg")
        term.send("Escape")
        self.assert_exit(term, 2)

    def test_ctrl_z_without_job_control_goes_on_playing(self):
        # Under sh -c the game's process group is orphaned: the kernel drops the
        # stop, and the game must take the terminal straight back.
        term = self.start()
        self.wait_picture(term)
        pid = term.game_pid()
        piece = self.wait_piece(term)
        term.send("C-z")
        term.send("Left")
        self.wait_piece(term, what="the piece moved left after Ctrl-Z",
                        where=lambda p: p.column == 17 and p.looks == piece.looks)
        self.assertNotEqual(process_state(pid), "T")
        self.assertEqual(term.pane_modes()["icanon"], False, "the game kept the terminal")
        self.assertEqual(self.picture_problems(term.screen()), [])
        term.send("Escape")
        self.assert_exit(term, 2)

    def test_a_stop_and_continue_from_outside_takes_the_terminal_back(self):
        # kill -STOP gives the game no warning: whatever changed the terminal while it
        # was stopped (here: cooked mode and a cleared screen), it puts right on SIGCONT.
        term = self.start()
        self.wait_picture(term)
        pid = term.game_pid()
        os.kill(pid, signal.SIGSTOP)
        term.wait(lambda: process_state(pid) == "T", "the game to stop")
        fd = os.open(term.tty(), os.O_RDWR | os.O_NOCTTY)
        try:
            modes = termios.tcgetattr(fd)
            modes[3] |= termios.ICANON | termios.ECHO
            termios.tcsetattr(fd, termios.TCSANOW, modes)
            os.write(fd, b"\x1b[H\x1b[2J")
        finally:
            os.close(fd)
        term.wait(lambda: term.screen().find("TRIVEL") is None, "the screen cleared")
        os.kill(pid, signal.SIGCONT)
        self.wait_picture(term)
        self.assertEqual(term.pane_modes()["icanon"], False, "the game took the terminal back")
        self.assert_piece_moves(term, "after the continue")
        term.send("Escape")
        self.assert_exit(term, 2)

    def test_ctrl_l_paints_the_whole_screen_afresh(self):
        # What dtach -a and line noise leave: a screen the game no longer knows. Ctrl-L
        # asks for the picture again; in play it moves nothing.
        term = self.start()
        self.wait_picture(term)
        fd = os.open(term.tty(), os.O_RDWR | os.O_NOCTTY)
        try:
            os.write(fd, b"\x1b[H\x1b[2J")
        finally:
            os.close(fd)
        term.wait(lambda: term.screen().find("TRIVEL") is None, "the screen cleared")
        term.send("C-l")
        self.wait_picture(term)
        self.assert_piece_moves(term, "after Ctrl-L")
        term.send("Escape")
        self.assert_exit(term, 2)

    # sizes too small, one after another
    SMALL = [(60, 20), (79, 25), (80, 24)]

    def test_resize_shows_a_message_while_small_and_repaints_when_back(self):
        term = self.start()
        self.wait_picture(term)
        pid = term.game_pid()
        for width, height in self.SMALL:
            with self.subTest(f"{width}x{height}"):
                term.resize(width, height)
                message = f" trivel: make the window at least 80x25 (it is {width}x{height}) "
                term.wait(lambda m=message, h=height: term.screen().text(h).startswith(m),
                          f"the message {message!r} on the last row")
                screen = term.screen()
                self.assertTrue(screen.cell(1, height).reverse)
                self.assertEqual(screen.cell(10, 1).glyph, self.kind.frame["<"][0])
                self.assertNotIn(process_state(pid), (None, "Z"))
        term.resize(80, 25)
        self.wait_picture(term)
        self.assertEqual(term.cursor(), (13, 20))
        self.assert_piece_moves(term, "after the resize")


if __name__ == "__main__":
    terminal_case.main()
