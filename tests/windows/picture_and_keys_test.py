#!/usr/bin/env python3
"""trivel.exe under wine: the picture at start, cell by cell, and the keys that move
the falling column."""

import wine_case
from wine_case import WineCase, falling_piece


class StartPictureTest(WineCase):
    def test_start_up_picture_cell_by_cell(self):
        term = self.start()
        screen = self.wait_picture(term)
        piece = falling_piece(screen, self.kind.gems)
        self.assertIsNotNone(piece, screen.plain())
        self.assertEqual(piece.column, 19, "the piece enters in column 3 of the well")
        self.assertEqual(term.cursor(), (13, 20), "the cursor on the bottom-left cell of the well")
        self.assertFalse(term.alternate_screen())


class KeysTest(WineCase):
    def test_left_right_and_up_move_and_cycle_the_column(self):
        term = self.start()
        self.wait_picture(term)
        piece = self.wait_piece(term)
        term.send("Left")
        moved = self.wait_piece(term, what="the piece one column left",
                                where=lambda p: p.column == piece.column - 2)
        term.send("Right", "Right")
        moved = self.wait_piece(term, what="the piece two columns right",
                                where=lambda p: p.column == piece.column + 2)
        looks = moved.looks
        term.send("Up")
        self.wait_piece(term, what="the bottom gem at the top",
                        where=lambda p: p.looks == (looks[2], looks[0], looks[1]))


if __name__ == "__main__":
    wine_case.main()
