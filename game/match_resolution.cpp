#include "match_resolution.h"

#include "well_drawing.h"

namespace {

// Reads a cell of the copy; gives empty outside the array (two rows above row 1).
uint8_t CellOf(const Grid& board, int row, int column) {
  const int index = row * 8 + column;
  if (index < 0 || index >= static_cast<int>(board.Cells.size())) return 0;
  return board.Cells[static_cast<size_t>(index)];
}

// Shifts column `column` down by one row from row `row` - 1 upwards.
void DropColumn(int row, int column) {
  for (int k = row - 1; k >= 1; --k) Board(k + 1, column) = Board(k, column);
}

// Moves every column with a gap under a gem in the lowest such row; true if any moved.
bool GravityPass() {
  bool moved = false;
  for (int row = RowCount; row >= 1 && !moved; --row)
    for (int column = 0; column < 6; ++column)
      if (Board(row, column) == 0 && Board(row - 1, column) != 0) {
        moved = true;
        DropColumn(row, column);
      }
  return moved;
}

}  // namespace

void CheckCell(uint8_t column, uint8_t row, Grid board) {
  const uint8_t value = board(row, column);
  if (value == 0) return;
  for (int d = 0; d < 4; ++d) {
    const int row1 = row + MatchDirections.FirstRow[d], col1 = column + MatchDirections.FirstCol[d];
    const int row2 = row + MatchDirections.SecondRow[d],
              col2 = column + MatchDirections.SecondCol[d];
    if (CellOf(board, row1, col1) != value || CellOf(board, row2, col2) != value) continue;
    Marks(row, column) = Marks(row1, col1) = Marks(row2, col2) = 1;
    ++Score;
    ++MatchCount;
    AnyCleared = true;
  }
}

void ApplyGravity() {
  Shifted = true;
  while (Shifted) {
    Shifted = GravityPass();
    Pause(100);
    DrawBoard();
  }
}

void Beep() {
  Tone(300);
  Pause(25);
  Silence();
}

void ResolveMatches() {
  AnyCleared = false;
  do {
    ClearTopRows(Marks);
    PassCleared = false;
    for (uint8_t row = RowCount; row >= 1; --row)
      for (uint8_t column = 0; column < 6; ++column) CheckCell(column, row, Board);
    for (int row = RowCount; row >= 1; --row)
      for (int column = 0; column < 6; ++column)
        if (Marks(row, column) == 1) {
          Board(row, column) = 0;
          PassCleared = true;
        }
    ApplyGravity();
    DrawBoard();
  } while (PassCleared);

  if (AnyCleared) Beep();
  FormatNumber(Score, 5, ScoreText);
  PutText(ScoreText.View(), 24, 60, 0x07);
}
