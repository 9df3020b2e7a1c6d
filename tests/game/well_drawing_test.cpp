/*
 * Checks how the board and the falling piece become screen cells: place, colour, cursor and what
 * must stay untouched. The tests set the game's global variables directly, call DrawBoard or
 * DrawPiece, then read the console's screen back. Assigning to Board or Piece shows nothing by
 * itself, so the draw call has to come after the assignments and before the checks.
 */
#include "well_drawing.h"

#include "game_fixture.h"
#include "game_loop.h"

namespace {

class WellDrawingTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartGame();
  }
  // Sets the previous and current position alike, so the piece is drawn as standing still; the
  // descent test sets them apart itself.
  void PlacePiece(uint8_t column, uint8_t row) {
    PrevCol = PieceCol = column;
    PrevRow = PieceRow = row;
    DrawPiece();
  }
};

struct Expected {
  int Column, Row;
  uint8_t Attr;
};

void ExpectBlocks(std::initializer_list<Expected> cells) {
  for (const Expected& e : cells) {
    EXPECT_EQ(ScreenCell(e.Column, e.Row), (Cell{0xDB, e.Attr})) << e.Column << "," << e.Row;
  }
}

TEST_F(WellDrawingTest, BoardCellsLandTwoColumnsWideAtTheirScreenPlace) {
  Board(18, 0) = 1;
  Board(1, 5) = 6;
  Board(10, 2) = 3;
  DrawBoard();
  // Board (18, 0) gives column 13 and row 20; (1, 5) gives 13 + 2 * 5 = 23 and row 3. The last two
  // entries are halves of empty cells, which are blocks too, in black.
  ExpectBlocks({{13, 20, 0x09},
                {14, 20, 0x09},
                {23, 3, 0x0E},
                {24, 3, 0x0E},
                {17, 12, 0x0B},
                {18, 12, 0x0B},
                {15, 20, 0x00},
                {24, 20, 0x00}});
  EXPECT_EQ(Screen().CursorColumn, 13);
  EXPECT_EQ(Screen().CursorRow, 20);
}

TEST_F(WellDrawingTest, APieceShowsOnTheRowsItWouldBeStoredOn) {
  struct Case {
    uint8_t Column, Row;  // PieceCol, PieceRow
    int ScreenColumn;     // left half of its cells
    int BottomScreenRow;  // where gem 0 shows
  };
  // PieceRow is one below the bottom gem: 19 means board row 18, shown on screen row 20.
  const Case cases[] = {{3, 4, 19, 5}, {3, 19, 19, 20}, {0, 10, 13, 11}, {5, 19, 23, 20}};
  for (const Case& c : cases) {
    SetUp();
    Piece = {1, 2, 3};
    PlacePiece(c.Column, c.Row);
    for (int i = 0; i < 3; ++i) {
      const uint8_t attr = CellAttr[Piece[static_cast<size_t>(i)]];
      ExpectBlocks({{c.ScreenColumn, c.BottomScreenRow - i, attr},
                    {c.ScreenColumn + 1, c.BottomScreenRow - i, attr}});
    }
    EXPECT_EQ(Screen().CursorColumn, 13);  // drawing a piece leaves the cursor alone
    EXPECT_EQ(Screen().CursorRow, 20);
  }
}

TEST_F(WellDrawingTest, ADescentStepTurnsExactlyOneCellBlack) {
  Piece = {1, 2, 3};
  PlacePiece(2, 8);
  const TextScreen before = Screen();
  PrevCol = PieceCol;
  // The post-increment leaves 8 in PrevRow and 9 in PieceRow: the gems go from board rows 7, 6, 5
  // to 8, 7, 6, so only row 5 is vacated.
  PrevRow = PieceRow++;
  DrawPiece();
  int blackened = 0;
  for (size_t i = 0; i < before.Cells.size(); ++i)
    if (before.Cells[i].Attr != 0x00 && Screen().Cells[i].Attr == 0x00) ++blackened;
  EXPECT_EQ(blackened, 2);  // one cell: both halves of the top gem's old place
  EXPECT_EQ(ShownRows(5, 9), (Rows{"......", "..C...", "..B...", "..A...", "......"}));
}

TEST_F(WellDrawingTest, DrawingNeverTouchesTheGreyMargin) {
  Piece = {6, 6, 6};
  // Both outer columns, with the top gem on board row 1 (PieceRow 4) and the bottom gem on row 18
  // (PieceRow 19).
  for (uint8_t column : {uint8_t{0}, uint8_t{5}})
    for (uint8_t row : {uint8_t{4}, uint8_t{19}}) PlacePiece(column, row);
  for (int row = 1; row <= RowCount; ++row)
    for (int column = 0; column < 6; ++column) Board(row, column) = 6;
  DrawBoard();
  for (int row = 2; row <= 21; ++row)
    for (int column : {11, 12, 25, 26}) EXPECT_EQ(ScreenCell(column, row), (Cell{' ', 0x70}));
  for (int column = 11; column <= 26; ++column) {
    EXPECT_EQ(ScreenCell(column, 2), (Cell{' ', 0x70}));
    EXPECT_EQ(ScreenCell(column, 21), (Cell{' ', 0x70}));
  }
}

TEST_F(WellDrawingTest, AMonochromeDisplayShowsGemsWhiteAndTheInteriorsReversed) {
  // GameTest::SetUp assigns a new Device, so NoColour must be set after it, and the console
  // started again before StartGame draws.
  GameTest::SetUp();
  Device.NoColour = true;
  StartConsole(Device);
  StartGame();
  for (int column = 0; column < 6; ++column) Board(18, column) = static_cast<uint8_t>(column + 1);
  DrawBoard();
  const uint8_t expected[] = {0x07, 0x07, 0x07, 0x07, 0x07, 0x0F};  // values 1 to 6
  for (int column = 0; column < 6; ++column)
    EXPECT_EQ(ScreenCell(13 + 2 * column, 20).Attr, expected[column]) << column;
  EXPECT_EQ(ScreenCell(13, 3).Attr, 0x00);  // empty cells stay black
  EXPECT_EQ(ScreenCell(11, 2).Attr, 0x70);  // well interior
  EXPECT_EQ(ScreenCell(31, 3).Attr, 0x70);  // SCORE interior
  EXPECT_EQ(ScreenCell(10, 5).Attr, 0x0F);  // yellow-on-blue frame
  EXPECT_EQ(ScreenCell(16, 1).Attr, 0x07);  // light-red-on-blue header
  PutText("    0", 24, 60, 0x07);
  EXPECT_EQ(ScreenCell(64, 24).Attr, 0x07);  // written as given
}

}  // namespace
