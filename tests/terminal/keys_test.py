#!/usr/bin/env python3
"""The arrow keys move, cycle and drop the falling piece."""

import terminal_case
from terminal_case import KINDS, TerminalCase, gems_in_field


class KeysTest(TerminalCase):
    # Without colours two gems of different colours may look alike, so neither the
    # cycling nor a line of three can be told from the screen.
    kinds = [kind for kind in KINDS if kind.name != "no colours"]
    # keys sent, first screen column of the piece afterwards
    MOVES = [
        (["Left"], 17),
        (["Right", "Right"], 21),
        (["Right", "Right", "Right"], 23),   # the right wall stops it at column 5
        (["Left"] * 6, 13),                  # the left wall at column 0
    ]

    def test_moves_rotation_and_drop(self):
        term = self.start()
        piece = self.wait_piece(term, where=lambda p: p.column == 19)
        for keys, column in self.MOVES:
            term.send(*keys)
            moved = self.wait_piece(term, what=f"the piece at column {column} after {keys}",
                                    where=lambda p, c=column: p.column == c)
            self.assertEqual(moved.looks, piece.looks, "the gems changed while moving")
            self.assertEqual(self.picture_problems(term.screen()), [])
            piece = moved

        top, middle, bottom = piece.looks
        for presses, looks in ((1, (bottom, top, middle)), (2, (top, middle, bottom))):
            term.send(*["Up"] * presses)
            piece = self.wait_piece(term, what=f"gems cycled to {looks}",
                                    where=lambda p, want=looks: p.looks == want and p.column == 13)

        term.send("Down", "Down")
        landed = {(13, row): look for row, look in zip((18, 19, 20), piece.looks)}
        if len(set(piece.looks)) == 1:  # three equal gems: a line that vanishes at once
            landed, score = {}, "    1"
        else:
            score = "    0"
        screen = term.wait_screen(
            lambda s: [] if {k: v for k, v in gems_in_field(s, self.kind.gems).items() if k[0] == 13}
            == landed and s.text(24, 60, 64) == score else ["not yet landed"],
            f"the piece on the floor, rows 18-20 of column 13, score {score!r}")
        self.assertEqual(screen.text(24, 60, 64), score)
        self.wait_piece(term, landed=landed, what="the next piece in column 3",
                        where=lambda p: p.column == 19)


if __name__ == "__main__":
    terminal_case.main()
