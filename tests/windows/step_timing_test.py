#!/usr/bin/env python3
"""trivel.exe under wine lets a column fall one row every 12 ticks (12 x 65,536 /
1,193,180 s, 0.659 s), timed from the pane's output as tmux reads it.

A step never comes before its tick, and on a busy machine any step may reach the pane
late, the game's wake-up or tmux's read delayed; the next is due on its own tick all
the same. So each step is judged by where it stands on the line that fits all the
steps' times best: its slope is the step's length, which a step of 11 or 13 ticks
(55 ms off) moves far past the margin, while one step seen late moves the slope only
by its lateness shared among all the steps."""

import statistics
import time

import wine_case
from pane import load
from wine_case import WineCase

TICK = 65536 / 1193180   # seconds
STEP = 12 * TICK
STEPS = 12


class StepTimingTest(WineCase):
    def test_a_column_falls_a_row_every_12_ticks(self):
        term = self.start()
        self.wait_picture(term)
        control = term.control()
        index = control.mark()
        start = self.wait_piece(term)
        times = []
        while len(times) <= STEPS:
            burst = control.next_burst(index, time.monotonic() + 3)
            self.assertIsNotNone(burst, f"no step within 3 s after {len(times)}, {load()}")
            times.append(burst.first / 1e9)
            index = burst.next
        steps = [later - earlier for earlier, later in zip(times, times[1:])]
        figures = f"steps {[round(step, 3) for step in steps]} s, {load()}"
        slope = statistics.linear_regression(range(len(times)), times).slope
        self.assertAlmostEqual(slope, STEP, delta=TICK / 2, msg=f"a step of {slope:.4f} s; {figures}")
        # every burst was one step of the piece: the first came after `start` was seen
        piece = self.wait_piece(term)
        self.assertIn(piece.top - start.top, (STEPS, STEPS + 1), f"from {start} to {piece}")


if __name__ == "__main__":
    wine_case.main()
