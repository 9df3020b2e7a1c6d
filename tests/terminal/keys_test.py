#!/usr/bin/env python3
"""The arrow keys move, cycle and drop the falling piece, also as the strings a
terminal's entry lists for them."""

import time

import terminal_case
from terminal_case import FIELD_ROWS, KINDS, TerminalCase, gems_in_field
from pane import RESTORED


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


def vt52_cells_written(data, since):
    """{(column, row)} of the cells that the bytes of `data` from offset `since` on
    write on a VT52, the cursor followed from the start (its direct address is
    ESC Y, then row and column plus 32)."""
    cells, column, row, at = set(), 1, 1, 0
    moves = {ord("A"): (0, -1), ord("B"): (0, 1), ord("C"): (1, 0), ord("D"): (-1, 0)}
    while at < len(data):
        byte = data[at]
        if byte == 0x1B and data[at + 1:at + 2] == b"Y" and at + 3 < len(data):
            row, column, at = data[at + 2] - 31, data[at + 3] - 31, at + 4
            continue
        if byte == 0x1B and at + 1 < len(data):
            code = data[at + 1]
            if code == ord("H"):
                column, row = 1, 1
            dx, dy = moves.get(code, (0, 0))
            column, row, at = column + dx, row + dy, at + 2
            continue
        if byte == ord("\r"):
            column = 1
        elif byte == ord("\n"):
            row += 1
        elif byte == ord("\b"):
            column -= 1
        elif 0x20 <= byte < 0x7F:
            if at >= since:
                cells.add((column, row))
            column += 1
        at += 1
    return cells


class EntryArrowsTest(TerminalCase):
    """vt52 sends ESC D for Left, which without its entry would be Alt-D. tmux does
    not draw vt52's sequences, so where the game draws is read from its bytes."""

    def wait_writes_in(self, term, column, since, what):
        def written():
            cells = vt52_cells_written(term.output(), since)
            return {cell for cell in cells if cell[0] == column and cell[1] in FIELD_ROWS}
        return term.wait(written, what)

    def test_the_entrys_left_moves_the_piece(self):
        term = self.start(term="vt52", locale="C", log=True)
        term.wait(lambda: b"TRIVEL" in term.output(), "the start-up picture in the log")
        time.sleep(0.3)  # the first piece drawn
        mark = len(term.output())
        self.assertEqual(vt52_cells_written(term.output(), mark) & {(17, r) for r in FIELD_ROWS},
                         set(), "the piece was drawn in column 2 before any key")
        for column in (17, 15):  # the piece's first screen column after each Left
            term.send_bytes(b"\x1bD")
            self.wait_writes_in(term, column, mark, f"the piece drawn at column {column}")
            mark = len(term.output())
        term.send("Escape")
        self.assertEqual(term.exit_status(), 2)
        self.assertEqual(term.modes_after_exit(), RESTORED)


if __name__ == "__main__":
    terminal_case.main()
