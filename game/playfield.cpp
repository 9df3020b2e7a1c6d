/*
 * Defines the game's global state and the two operations that change it in place, cycling the
 * falling piece and emptying a grid's upper rows.
 */
#include "playfield.h"

#include <algorithm>

uint32_t StartTick;
uint32_t NowTick;
uint16_t ElapsedTicks;
WindowHandle ScoreWindow;
WindowHandle WellWindow;
uint8_t MatchCount;
uint8_t PieceCol;
uint8_t PieceRow;
uint8_t PrevCol;
uint8_t PrevRow;
uint16_t StepDelay;
uint16_t BaseDelay;
uint16_t Score;
bool AnyCleared;
bool PassCleared;
bool Shifted;
Grid Board;
Grid Marks;
Triple Piece;
ShortString ScoreText;
uint8_t LastKey;

void RotatePiece() {
  // Saved before the shift overwrites it: {1, 2, 3} becomes {2, 3, 1}.
  const uint8_t bottom = Piece[0];
  Piece[0] = Piece[1];
  Piece[1] = Piece[2];
  Piece[2] = bottom;
}

void ClearTopRows(Grid& grid) { std::fill_n(grid.Cells.begin(), 200, uint8_t{0}); }
