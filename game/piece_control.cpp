#include "piece_control.h"

#include "playfield.h"
#include "well_drawing.h"

namespace {

constexpr uint8_t ScanUp = 72, ScanLeft = 75, ScanRight = 77, ScanDown = 80;
constexpr uint8_t EscKey = 27;

// Moves the piece one column left or right, unless a wall or a gem stands in the new
// place; redraws it either way.
void MoveSideways(int step) {
  PrevCol = PieceCol;
  PrevRow = PieceRow;
  if (step < 0 && PieceCol > 0) --PieceCol;
  if (step > 0 && PieceCol < 5) ++PieceCol;
  if (Board(PieceRow, PieceCol) != 0) PieceCol = PrevCol;
  DrawPiece();
}

void HandleKeystroke() {
  LastKey = NextKey();
  if (LastKey == 0) {
    LastKey = NextKey();
    switch (LastKey) {
      case ScanLeft: MoveSideways(-1); break;
      case ScanRight: MoveSideways(+1); break;
      case ScanUp:
        RotatePiece();
        DrawPiece();
        break;
      case ScanDown: StepDelay = static_cast<uint16_t>(StepDelay / 10); break;
      default: break;
    }
  }
  // Ends the game on Esc, or on an extended key whose scan code is 27.
  if (LastKey == EscKey) Terminate(2);
}

// Polls the keyboard and the tick counter until StepDelay ticks have passed since
// the step began, sleeping between polls while nothing can change.
void WaitOneStep() {
  StartTick = TickCount();
  for (;;) {
    if (KeyAvailable()) HandleKeystroke();
    NowTick = TickCount();
    ElapsedTicks = static_cast<uint16_t>(NowTick - StartTick);
    if (ElapsedTicks >= StepDelay) return;
    WaitForKeyOrTick(StartTick + StepDelay);
  }
}

bool Landed() { return PieceRow > RowCount || Board(PieceRow, PieceCol) != 0; }

}  // namespace

void PlayPiece() {
  PieceCol = 3;
  PieceRow = 4;
  FlushKeyboard();  // keys typed while the last piece settled are lost
  PrevCol = 3;
  PrevRow = 5;
  for (uint8_t& gem : Piece) gem = static_cast<uint8_t>(RandomBelow(ColorCount) + 1);
  DrawPiece();
  StepDelay = BaseDelay;

  do {
    WaitOneStep();
    PrevRow = PieceRow;
    PrevCol = PieceCol;
    ++PieceRow;  // no test before the move: the piece is drawn, then checked
    DrawPiece();
  } while (!Landed());

  for (int i = 0; i < 3; ++i) Board(PieceRow - 1 - i, PieceCol) = Piece[static_cast<size_t>(i)];
}
