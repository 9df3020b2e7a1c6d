#!/usr/bin/env python3
"""trivel.exe under wine lets a column fall one row every 12 ticks (12 x 65,536 /
1,193,180 s, 0.659 s), timed from the pane's output as tmux reads it."""

import time

import wine_case
from wine_case import WineCase

STEP = 12 * 65536 / 1193180   # seconds
STEPS = 8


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
            self.assertIsNotNone(burst, f"no step within 3 s after {len(times)}")
            times.append(burst.first / 1e9)
            index = burst.next
        steps = [later - earlier for earlier, later in zip(times, times[1:])]
        for step in steps:
            self.assertAlmostEqual(step, STEP, delta=0.06, msg=f"steps {steps}")
        self.assertAlmostEqual((times[-1] - times[0]) / STEPS, STEP, delta=0.005,
                               msg=f"steps {steps}")
        # every burst was one step of the piece: the first came after `start` was seen
        piece = self.wait_piece(term)
        self.assertIn(piece.top - start.top, (STEPS, STEPS + 1), f"from {start} to {piece}")


if __name__ == "__main__":
    wine_case.main()
