/*
 * Zeroes the game's global variables, which outlive a test; GameTest::SetUp calls it before
 * starting the console.
 */
#include "game_fixture.h"

void ResetGameState() {
  StartTick = NowTick = 0;
  ElapsedTicks = 0;
  ScoreWindow = WellWindow = 0;
  MatchCount = PieceCol = PieceRow = PrevCol = PrevRow = 0;
  StepDelay = BaseDelay = Score = 0;
  AnyCleared = PassCleared = Shifted = false;
  Board = Grid{};
  Marks = Grid{};
  Piece = Triple{};
  ScoreText = ShortString{};
  LastKey = 0;
}
