#include "playfield.h"

#include <gtest/gtest.h>

namespace {

TEST(RotatePieceTest, EveryGemMovesDownAndTheBottomGemGoesToTheTop) {
  Piece = {1, 2, 3};
  RotatePiece();
  EXPECT_EQ(Piece, (Triple{2, 3, 1}));
  RotatePiece();
  RotatePiece();
  EXPECT_EQ(Piece, (Triple{1, 2, 3}));  // three turns bring it back

  Piece = {4, 4, 4};
  RotatePiece();
  EXPECT_EQ(Piece, (Triple{4, 4, 4}));
}

TEST(BoardTest, TheBorderAroundTheWellIsPartOfTheGridAndStaysEmpty) {
  Grid grid;
  grid(18, 5) = 6;
  EXPECT_EQ(grid.Cells[18 * 8 + 5], 6);  // row by row, eight cells to a row
  grid(24, 7) = 1;
  ClearTopRows(grid);
  EXPECT_EQ(grid(18, 5), 0);
  EXPECT_EQ(grid(24, 7), 0);
  grid(25, 0) = 1;
  ClearTopRows(grid);
  EXPECT_EQ(grid(25, 0), 1);  // only the first 200 cells are cleared
}

}  // namespace
