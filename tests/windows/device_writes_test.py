#!/usr/bin/env python3
"""trivel.exe writes the console only where the picture changed: its own calls of
WriteConsoleOutputW, as wine's trace of the console channel names them, with the
rectangle each one writes (rows in a row with the same changed cells are one). (wine's console host repaints more of the terminal than
that, so the bytes on the pane say nothing about the device.)"""

import os
import re
import shutil
import tempfile

import wine_case
from wine_case import WineCase

# ...:trace:console:WriteConsoleOutputW (handle,buffer,(w,h),(x,y),(left,top x right,bottom)
WRITE = re.compile(r"trace:console:WriteConsoleOutputW \(\w+,\w+,\((\d+),(\d+)\),\((\d+),(\d+)\),"
                   r"\((\d+),(\d+)x(\d+),(\d+)\)")
CURSOR = re.compile(r"trace:console:SetConsoleCursorPosition")


class DeviceWritesTest(WineCase):
    def writes(self):
        """(top, bottom, left, right) of each write so far, from 0, and the number of
        cursor moves."""
        with open(self.trace, errors="replace") as trace:
            text = trace.read()
        rows = []
        for match in WRITE.finditer(text):
            width, height, _, _, left, top, right, bottom = map(int, match.groups())
            self.assertEqual((right - left + 1, bottom - top + 1), (width, height),
                             "the buffer fits the rectangle")
            rows.append((top, bottom, left, right))
        return rows, len(CURSOR.findall(text))

    @staticmethod
    def steps(looks, first, last):
        """The writes of a piece of `looks` falling from top row `first` to `last`:
        the row it leaves, the gems that change colour, the row it enters, rows in a
        row as one rectangle of columns 19 and 20."""
        writes = []
        for top in range(first, last):   # screen rows, from 1
            changed = [top, *[top + 1 + i for i in (0, 1) if looks[i] != looks[i + 1]], top + 3]
            runs = []
            for row in changed:
                if runs and runs[-1][1] == row - 1:
                    runs[-1][1] = row
                else:
                    runs.append([row, row])
            writes += [(upper - 1, lower - 1, 18, 19) for upper, lower in runs]
        return writes

    def test_a_present_writes_only_the_rows_that_changed(self):
        folder = tempfile.mkdtemp(prefix="trivel-trace-")
        self.addCleanup(shutil.rmtree, folder, True)
        self.trace = os.path.join(folder, "trace")
        term = self.start(trace=self.trace)
        self.wait_picture(term)
        piece = self.wait_piece(term, what="the first piece six rows down",
                                where=lambda p: p.top >= 9)
        writes, cursor_moves = self.writes()
        self.assertEqual(writes[0], (0, 24, 0, 79), "the first picture whole, in one write")
        # Nothing else has been written since but the steps of the piece from its entry
        # row, 3: to where it was seen, or one row on if it stepped meanwhile.
        falls = [self.steps(piece.looks, 3, last) for last in (piece.top, piece.top + 1)]
        self.assertIn(writes[1:], falls, f"the piece {piece.looks} fell to row {piece.top}")
        self.assertEqual(cursor_moves, 1, "the cursor put on the well's bottom-left cell once")


if __name__ == "__main__":
    wine_case.main()
