#include "game_loop.h"

#include "match_resolution.h"
#include "piece_control.h"
#include "playfield.h"
#include "well_drawing.h"

namespace {

void OpenWindows() {
  if (!OpenWindow(ScoreWindow, 30, 1, 45, 5, true, true, true, 0x70, 0x70, 0x70, " SCORE "))
    Terminate(2);
  if (!OpenWindow(WellWindow, 10, 1, 27, 22, true, true, true, 0x70, 0x1E, 0x1C, " TRIVEL "))
    Terminate(2);
  if (!ShowWindow(ScoreWindow)) Terminate(2);
  if (!ShowWindow(WellWindow)) Terminate(2);  // the well is the active window from now on
}

void NewGame() {
  Score = 0;
  ClearTopRows(Board);
  DrawBoard();
  BaseDelay = 12;
  MatchCount = 0;
}

}  // namespace

void ApplySpeedUp() {
  if (MatchCount != 19) return;  // equal, not at least: a count that jumps past waits for the wrap
  MatchCount = 0;
  BaseDelay = static_cast<uint16_t>(BaseDelay / 3 * 2);
}

void StartGame() {
  SeedRandom();
  ClearScreen();
  OpenWindows();
  NewGame();
}

void RunGame() {
  StartGame();
  while (Board(3, 3) == 0) {  // a new piece's bottom gem enters there
    PlayPiece();
    ResolveMatches();
    ApplySpeedUp();
  }
  Beep();
  LastKey = NextKey();
  Terminate(0);
}
