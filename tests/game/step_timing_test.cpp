// A step's length when the clock moves while the program reads it, and after the
// clock has jumped far ahead (the program stopped from outside for an hour).
#include "game_fixture.h"
#include "game_loop.h"
#include "piece_control.h"

namespace {

// Every reading of the clock takes a microsecond, as on a real machine, so that tick
// boundaries pass between two readings.
class DriftingDevice : public ScriptedDevice {
 public:
  uint64_t Now() override { return Clock++; }
};

TEST(StepTimingTest, AKeyJustBeforeATickBoundaryDoesNotLengthenTheStep) {
  for (uint64_t early = 0; early <= 40; ++early) {
    DriftingDevice device;
    ResetGameState();
    StartConsole(device);
    StartGame();
    device.KeysAt(Ticks(6) - early, KeyUp);
    EXPECT_EQ(ExitCodeOf(PlayPiece), -1);
    EXPECT_EQ(MicrosToTicks(device.Clock), 180u) << early << " us before tick 6";
  }
}

using LongStopTest = GameTest;

TEST_F(LongStopTest, TheStepEndsAsItWouldHaveAndNothingSpins) {
  StartGame();
  // At tick 5 of the first step the clock jumps 65,536 ticks: the low sixteen bits
  // of the elapsed count read 5 again, and the step goes on to 12.
  Device.At(Ticks(5), [this] { Device.Clock = Ticks(65'541); });
  int code = 0;
  EXPECT_NO_THROW(code = ExitCodeOf(PlayPiece));  // Spinning, if the wait returned at once
  EXPECT_EQ(code, -1);
  EXPECT_EQ(Device.Clock, Ticks(65'548 + 14 * 12));
}

}  // namespace
