/*
 * Turns board cells into coloured blocks, with DrawPiece taking both positions from the globals
 * its callers set beforehand.
 */
#include "well_drawing.h"

namespace {
uint8_t WindowColumn(int column) { return static_cast<uint8_t>(2 * column + 3); }
}  // namespace

void DrawBoard() {
  for (uint8_t row = 1; row <= RowCount; ++row) {
    const uint8_t windowRow = static_cast<uint8_t>(row + 1);
    SetCursor(3, windowRow);
    for (int column = 0; column < 6; ++column)
      PutTextInWindow(BlockGlyph, windowRow, WindowColumn(column), CellAttr[Board(row, column)]);
  }
}

void DrawTriple(Triple triple, uint8_t column, uint8_t row) {
  for (int i = 0; i < 3; ++i)
    PutTextInWindow(BlockGlyph, static_cast<uint8_t>(row - i), WindowColumn(column),
                    CellAttr[triple[static_cast<size_t>(i)]]);
}

void DrawPiece() {
  // Erasing comes first: after a one-row fall the two places overlap, and the reverse order would
  // blank gems just drawn.
  DrawTriple(BlankPiece, PrevCol, PrevRow);
  DrawTriple(Piece, PieceCol, PieceRow);
}
