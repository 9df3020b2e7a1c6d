// Puts the playfield on the screen: board row R at window row R + 1 of the well, board
// column C at window columns 2C + 3 and 2C + 4.
#pragma once

#include "playfield.h"

// Redraws all 108 playing cells from Board; leaves the cursor on the left half of
// the bottom-left cell (screen column 13, row 20).
void DrawBoard();

// Draws three stacked cells, bottom first: gem i at window row `row` - i. `row` is
// one more than the board row of the bottom cell. The cursor does not move.
void DrawTriple(Triple triple, uint8_t column, uint8_t row);

// Erases the piece at (PrevCol, PrevRow), then draws it at (PieceCol, PieceRow).
void DrawPiece();
