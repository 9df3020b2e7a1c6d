#include "piece_control.h"

#include "game_fixture.h"
#include "game_loop.h"
#include "keyboard.h"
#include "well_drawing.h"

namespace {

class PieceControlTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartGame();
  }
  // Fills column `column` from row 18 up to row `top` with gems that make no line,
  // stored and drawn as a landing leaves them.
  static void Stack(int column, int top) {
    for (int row = RowCount; row >= top; --row) Board(row, column) = row % 2 ? 1 : 2;
    DrawBoard();
  }
  // The piece as it arrived, read at the first moment the program waits.
  const Triple& ArrivedPiece() {
    static Triple seen;
    Device.At(1, [] { seen = Piece; });
    return seen;
  }
};

TEST_F(PieceControlTest, AnUndisturbedPieceFallsFifteenRowsInOneHundredEightyTicks) {
  EXPECT_EQ(ExitCodeOf(PlayPiece), -1);
  EXPECT_EQ(PieceCol, 3);
  EXPECT_EQ(PieceRow, 19);
  EXPECT_EQ(Device.Clock, Ticks(180));
  EXPECT_EQ(BoardRows(1, RowCount), WithPiece(EmptyWell(), 3, 19, Piece));
  // Each step shows the piece one row lower, twelve ticks after the last.
  for (int step = 0; step < 15; ++step) {
    const ScriptedDevice::Frame* frame = FramePresentedAt(Ticks(12 * static_cast<uint64_t>(step)));
    ASSERT_NE(frame, nullptr) << step;
    EXPECT_EQ(ShownRows(1, RowCount, frame->Cells), WithPiece(EmptyWell(), 3, 4 + step, Piece))
        << step;
  }
}

TEST_F(PieceControlTest, DownDividesTheStepDelayByTenForThisPieceOnly) {
  struct Case {
    Keys Pressed;      // 100 ms (tick 1) into the first step
    uint64_t Landing;  // virtual time of the landing
  };
  const Case cases[] = {
      {{}, Ticks(180)},
      {KeyDown, Ticks(15)},                        // 12 -> 1: the first step ends at once
      {KeyDown + KeyDown, Millis(100)},            // 1 -> 0: every row in one poll
      {KeyDown + KeyDown + KeyDown, Millis(100)},  // 0 stays 0
  };
  for (const Case& c : cases) {
    SetUp();
    if (!c.Pressed.empty()) Device.KeysAt(Millis(100), c.Pressed);
    EXPECT_EQ(ExitCodeOf(PlayPiece), -1);
    EXPECT_EQ(Device.Clock, c.Landing) << c.Pressed.size();
    EXPECT_EQ(BaseDelay, 12);
  }
}

TEST_F(PieceControlTest, TheStepCountsOnTheLowSixteenBitsOfTheTickCounter) {
  Device.SetTickCounter(0xFFFF'FFF0);  // the 32-bit counter wraps during the fall
  EXPECT_EQ(ExitCodeOf(PlayPiece), -1);
  EXPECT_EQ(Device.Clock, Ticks(180));

  SetUp();
  Device.SetTickCounter(1'000'000);
  Device.At(Ticks(5), [this] { Device.SetTickCounter(0); });  // the counter starts again
  EXPECT_EQ(ExitCodeOf(PlayPiece), -1);
  EXPECT_EQ(Device.Clock, Ticks(5 + 14 * 12));  // the step under way ended at once
}

TEST_F(PieceControlTest, KeysMoveAndTurnThePieceTheMomentTheyArrive) {
  struct Case {
    const char* Name;
    std::vector<Keys> Pressed;  // together 10 ms into the fall
    int StackColumn, StackTop;  // a stack in the well, or -1
    uint8_t Column;             // where the piece lands
    int Turns;                  // how often its gems were cycled
  };
  const Case cases[] = {
      {"left", {KeyLeft}, -1, 0, 2, 0},
      {"right", {KeyRight}, -1, 0, 4, 0},
      {"left wall", {KeyLeft, KeyLeft, KeyLeft, KeyLeft}, -1, 0, 0, 0},
      {"right wall", {KeyRight, KeyRight, KeyRight}, -1, 0, 5, 0},
      {"up", {KeyUp}, -1, 0, 3, 1},
      {"up three times", {KeyUp, KeyUp, KeyUp}, -1, 0, 3, 3},
      {"in order", {KeyLeft, KeyUp, KeyLeft, KeyUp}, -1, 0, 1, 2},
      {"stack as high as the piece", {KeyLeft}, 2, 4, 3, 0},
      {"stack higher", {KeyLeft}, 2, 3, 3, 0},
      {"stack lower", {KeyRight}, 4, 6, 4, 0},
      {"letters", {Typed("HKMPh")}, -1, 0, 3, 0},
      {"other extended keys", {{{0, 71}, {0, 79}, {0, 59}, {0, 115}}}, -1, 0, 3, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.StackColumn >= 0) Stack(c.StackColumn, c.StackTop);
    const Rows well = BoardRows(1, RowCount);
    Keys keys;
    for (const Keys& key : c.Pressed) keys = keys + key;
    Device.KeysAt(Millis(10), keys);
    const Triple& arrived = ArrivedPiece();
    EXPECT_EQ(ExitCodeOf(PlayPiece), -1) << c.Name;
    Triple expected = arrived;
    for (int i = 0; i < c.Turns; ++i) expected = {expected[1], expected[2], expected[0]};
    EXPECT_EQ(PieceCol, c.Column) << c.Name;
    EXPECT_EQ(Piece, expected) << c.Name;
    // Shown at once: the picture of 10 ms already has the piece in its new place.
    EXPECT_EQ(ShownRows(1, RowCount, FrameAt(Millis(10))), WithPiece(well, c.Column, 4, expected))
        << c.Name;
  }
}

TEST_F(PieceControlTest, EscEndsTheGameWithCodeTwoAndThePieceIsNotStored) {
  const Keys cases[] = {
      KeyEsc, {{0, 27}},  // an extended key whose scan code is 27: Alt-]
  };
  for (const Keys& pressed : cases) {
    SetUp();
    Device.KeysAt(Millis(500), pressed);
    EXPECT_EQ(ExitCodeOf(PlayPiece), 2);
    EXPECT_EQ(Device.Clock, Millis(500));
    for (uint8_t cell : Board.Cells) EXPECT_EQ(cell, 0);
  }
}

TEST_F(PieceControlTest, KeysTypedBeforeThePieceArrivesAreDiscarded) {
  Device.KeysAt(0, KeyEsc + KeyLeft);
  EXPECT_EQ(ExitCodeOf(PlayPiece), -1);
  EXPECT_EQ(PieceCol, 3);
}

TEST_F(PieceControlTest, APieceArrivingOverAFullColumnReplacesTheGemInRowFour) {
  Stack(3, 4);
  const Rows stack = BoardRows(1, RowCount);
  const Triple& arrived = ArrivedPiece();
  EXPECT_EQ(ExitCodeOf(PlayPiece), -1);
  EXPECT_EQ(ShownRows(4, 5, Device.Frames.front().Cells), (Rows{"......", "...A.."}))
      << "row 4 shows empty while the board still holds its gem";
  EXPECT_EQ(Device.Clock, Ticks(12));  // one step, then the landing
  EXPECT_EQ(PieceRow, 5);
  EXPECT_EQ(BoardRows(1, RowCount), WithPiece(stack, 3, 5, arrived));
}

TEST_F(PieceControlTest, APieceMovedOffAFullColumnLeavesRowFourAndCannotGoBack) {
  Stack(3, 4);
  Device.KeysAt(Millis(10), KeyLeft);
  Device.KeysAt(Millis(20), KeyRight);
  EXPECT_EQ(ExitCodeOf(PlayPiece), -1);
  EXPECT_EQ(PieceCol, 2);
  EXPECT_EQ(BoardRows(4, 4), Rows{"...B.."});  // still in the board ...
  EXPECT_EQ(ShownRows(4, 4), Rows{"......"});  // ... and shown empty until the next redraw
}

}  // namespace
