#!/usr/bin/env python3
"""The picture the game shows at start, cell by cell on each kind of terminal, and
where the first piece enters."""

import terminal_case
from terminal_case import TERMINALS, TerminalCase, falling_piece


class StartUpPictureTest(TerminalCase):
    def test_start_up_picture_cell_by_cell(self):
        for name, term_name, locale, look, frame, gems in TERMINALS:
            with self.subTest(name):
                term = self.start(term=term_name, locale=locale)
                screen = self.wait_picture(term, look, frame, gems)
                piece = falling_piece(screen, gems)
                self.assertIsNotNone(piece, screen.plain())
                self.assertEqual(piece.column, 19, "the piece enters in column 3 of the well")
                self.assertEqual(term.cursor(), (13, 20))
                self.assertFalse(term.alternate_screen())

    def test_a_new_piece_enters_at_rows_3_to_5(self):
        term = self.start()
        piece = self.wait_piece(term)
        self.assertEqual((piece.column, piece.top), (19, 3))


if __name__ == "__main__":
    terminal_case.main()
