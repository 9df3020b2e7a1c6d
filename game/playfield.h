// Holds the whole state of the game: landed gems, match marks, the falling piece, the
// constants and tables, and every game variable. All of it is global, zero when the
// program starts and alive for the whole run, so that play allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console.h"

// Stores 31 rows by 8 columns of cells, row by row. Rows 1 (top) to 18 (bottom) and
// columns 0 to 5 are the well; the rest stays empty, a border for the match search.
struct Grid {
  std::array<uint8_t, 248> Cells{};  // 0 empty, 1 to ColorCount a gem of that colour
  uint8_t& operator()(int row, int column) { return Cells[static_cast<size_t>(row * 8 + column)]; }
  uint8_t operator()(int row, int column) const {
    return Cells[static_cast<size_t>(row * 8 + column)];
  }
};

using Triple = std::array<uint8_t, 3>;  // three gems of a column, bottom first

constexpr uint8_t RowCount = 18;          // playing rows: 1 to 18
constexpr uint8_t ColorCount = 6;         // gem colours: 1 to 6
constexpr Triple BlankPiece = {0, 0, 0};  // drawn in place of a piece to erase it

// The four lines of three tested from each cell, as offsets of the two neighbours:
// right, down-right, down, up-right. A row offset of +1 is one row down.
struct MatchDirectionTable {
  int8_t FirstCol[4];
  int8_t SecondCol[4];
  int8_t FirstRow[4];
  int8_t SecondRow[4];
};
constexpr MatchDirectionTable MatchDirections = {
    {1, 1, 0, 1}, {2, 2, 0, 2}, {0, 1, 1, -1}, {0, 2, 2, -2}};

// Text attribute of each cell value: black for empty, then the six bright gems.
constexpr std::array<uint8_t, 8> CellAttr = {0x00, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};

// Every cell, empty or not, is two code-page-437 full blocks.
constexpr std::string_view BlockGlyph = "\xDB\xDB";

extern uint32_t StartTick;        // tick count at the start of the current descent step
extern uint32_t NowTick;          // tick count at the latest poll
extern uint16_t ElapsedTicks;     // low 16 bits of NowTick - StartTick
extern WindowHandle ScoreWindow;  // the SCORE window
extern WindowHandle WellWindow;   // the well window, active for the whole game
extern uint8_t MatchCount;        // lines of three since game start or the last speed-up
extern uint8_t PieceCol;          // column of the falling piece, 0 to 5
extern uint8_t PieceRow;          // board row just below the piece's bottom gem, 4 to 19
extern uint8_t PrevCol;           // column of the position the next DrawPiece erases
extern uint8_t PrevRow;           // row of that position, same convention as PieceRow
extern uint16_t StepDelay;        // ticks per descent step of the current piece
extern uint16_t BaseDelay;        // ticks per descent step of each new piece; 12 at start
extern uint16_t Score;            // one point for each line of three found
extern bool AnyCleared;           // a line was found in the current match resolution
extern bool PassCleared;          // a cell was cleared in the current resolution pass
extern bool Shifted;              // the current gravity pass moved a gem
extern Grid Board;                // landed gems
extern Grid Marks;                // 1 for cells in a line found in the current pass
extern Triple Piece;              // the falling piece, bottom gem first
extern ShortString ScoreText;     // the score as shown, five characters wide
extern uint8_t LastKey;           // last character read; after a 0, the scan code

// Sets rows 0 to 24 (the first 200 cells) to 0; the rows below are never written.
void ClearTopRows(Grid& grid);

// Cycles the piece: every gem moves down one place and the bottom gem goes to the top.
void RotatePiece();
