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

    def test_a_present_writes_only_the_rows_that_changed(self):
        folder = tempfile.mkdtemp(prefix="trivel-trace-")
        self.addCleanup(shutil.rmtree, folder, True)
        self.trace = os.path.join(folder, "trace")
        term = self.start(trace=self.trace)
        self.wait_picture(term)
        first = self.wait_piece(term)
        start = self.wait_piece(term, what="the piece a row lower",
                                where=lambda p: p.top == first.top + 1)
        before, cursor_before = self.writes()
        self.assertEqual(before[0], (0, 24, 0, 79), "the first picture whole, in one write")

        end = self.wait_piece(term, what="the piece five rows lower",
                              where=lambda p: p.top == start.top + 5)
        after, cursor_after = self.writes()
        self.assertEqual(end.looks, start.looks)
        looks = start.looks
        expected = []
        for top in range(start.top, end.top):   # screen rows, from 1
            # the row it leaves, the gems that change colour, the row it enters
            changed = [top, *[top + 1 + i for i in (0, 1) if looks[i] != looks[i + 1]], top + 3]
            runs = []
            for row in changed:
                if runs and runs[-1][1] == row - 1:
                    runs[-1][1] = row
                else:
                    runs.append([row, row])
            expected += [(first - 1, last - 1, 18, 19) for first, last in runs]
        self.assertEqual(after[len(before):], expected, f"the piece {looks} fell from {start}")
        self.assertEqual(cursor_after, cursor_before, "the cursor stays where it is")


if __name__ == "__main__":
    wine_case.main()
