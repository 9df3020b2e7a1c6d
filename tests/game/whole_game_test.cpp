// Whole games from a fixed seed with a scripted player who presses arrow keys at
// random moments, played to game over.
#include <random>

#include "game_fixture.h"
#include "game_loop.h"
#include "match_resolution.h"
#include "piece_control.h"

namespace {

// Presses Left, Right, Up or Down, or nothing, every 150 to 450 ms, for ever.
class Player {
 public:
  Player(ScriptedDevice& device, uint32_t seed) : Device(device), Random(seed) { PlanNext(0); }

 private:
  void PlanNext(uint64_t after) {
    const uint64_t time = after + Millis(150 + Random() % 300);
    const Keys keys[] = {KeyLeft, KeyRight, KeyUp, KeyDown, {}};
    const Keys& key = keys[Random() % 5];
    if (!key.empty()) Device.KeysAt(time, key);
    Device.At(time, [this, time] { PlanNext(time); });
  }
  ScriptedDevice& Device;
  std::mt19937 Random;
};

// What must hold whenever a piece is about to enter.
void ExpectSettled(int piece) {
  for (int column = 0; column < 6; ++column) {
    ASSERT_EQ(Board(1, column), 0) << "piece " << piece;
    for (int row = 2; row <= RowCount; ++row)
      ASSERT_TRUE(Board(row - 1, column) == 0 || Board(row, column) != 0)
          << "gap under a gem, piece " << piece << " column " << column << " row " << row;
  }
  const int steps[4][2] = {{0, 1}, {1, 1}, {1, 0}, {-1, 1}};
  for (int row = 1; row <= RowCount; ++row)
    for (int column = 0; column < 6; ++column)
      for (const auto& step : steps) {
        const int row2 = row + 2 * step[0], column2 = column + 2 * step[1];
        if (row2 < 1 || row2 > RowCount || column2 > 5) continue;
        const uint8_t value = Board(row, column);
        ASSERT_FALSE(value != 0 && Board(row + step[0], column + step[1]) == value &&
                     Board(row2, column2) == value)
            << "line of three left, piece " << piece << " row " << row << " column " << column;
      }
}

// A program started afresh on a device of its own, with a player of the same seed.
struct SeededGame {
  explicit SeededGame(uint32_t seed) : Device(seed), Keys(Device, seed) {
    Device.RecordFrames = false;
    ResetGameState();
    StartConsole(Device);
  }
  ScriptedDevice Device;
  Player Keys;
};

class WholeGameTest : public GameTest {};

TEST_F(WholeGameTest, PlaysFromTheFirstPieceToGameOver) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    // The game's own loop, checked after every landing ...
    SeededGame checked(seed);
    StartGame();
    int pieces = 0;
    while (Board(3, 3) == 0) {
      ASSERT_EQ(ExitCodeOf(PlayPiece), -1);
      ResolveMatches();
      ApplySpeedUp();
      ++pieces;
      ASSERT_NO_FATAL_FAILURE(ExpectSettled(pieces));
    }
    const Grid finalBoard = Board;
    const uint16_t finalScore = Score;

    // ... and the program itself, which must play the same game and end with 0.
    SeededGame played(seed);
    EXPECT_EQ(ExitCodeOf(RunGame), 0) << "seed " << seed;
    EXPECT_EQ(Board.Cells, finalBoard.Cells) << "seed " << seed;
    EXPECT_EQ(Score, finalScore) << "seed " << seed;
    EXPECT_GT(pieces, 5) << "seed " << seed;
    const auto& tones = played.Device.Tones;
    ASSERT_GE(tones.size(), 2u);
    EXPECT_EQ(tones[tones.size() - 2].Hertz, 300);  // the game-over beep
  }
}

}  // namespace
