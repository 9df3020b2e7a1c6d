// The clock that stands still while the game is held, over a raw clock the test sets.
#include "held_clock.h"

#include <gtest/gtest.h>

namespace {

uint64_t RawNow = 0;  // the raw clock's reading, in microseconds
uint64_t ReadRaw() { return RawNow; }

TEST(HeldClock, CountsFromItsMakingAndStandsStillWhileHeld) {
  RawNow = 5'000'000;
  HeldClock clock(ReadRaw);
  EXPECT_EQ(clock.Now(), 0u);
  RawNow += 700;
  EXPECT_EQ(clock.Now(), 700u);
  clock.Hold();
  RawNow += 3'000'000;  // a Ctrl-Z, three seconds
  EXPECT_EQ(clock.Now(), 700u);
  clock.Release();
  EXPECT_EQ(clock.Now(), 700u);
  RawNow += 50;
  EXPECT_EQ(clock.Now(), 750u);
}

TEST(HeldClock, NestedHoldsEndWithTheLastRelease) {
  RawNow = 0;
  HeldClock clock(ReadRaw);
  RawNow = 100;
  clock.Hold();  // too small
  RawNow = 200;
  clock.Hold();  // and stopped
  RawNow = 300;
  clock.Release();
  RawNow = 400;
  EXPECT_EQ(clock.Now(), 100u);  // still too small
  clock.Release();
  RawNow = 450;
  EXPECT_EQ(clock.Now(), 150u);
  clock.Release();  // one more than the holds: nothing
  RawNow = 500;
  EXPECT_EQ(clock.Now(), 200u);
}

// A condition that comes and goes (a display too small) holds once however often it
// is reported, and nests with a Ctrl-Z's hold.
TEST(HeldClock, HoldWhileHoldsOnTheChangesOfItsConditionOnly) {
  RawNow = 0;
  HeldClock clock(ReadRaw);
  RawNow = 100;
  clock.HoldWhile(true);
  clock.HoldWhile(true);  // reported again: still one hold
  RawNow = 200;
  clock.Hold();  // Ctrl-Z while too small
  RawNow = 300;
  clock.HoldWhile(false);  // large enough, still stopped
  RawNow = 400;
  EXPECT_EQ(clock.Now(), 100u);
  clock.Release();
  RawNow = 450;
  EXPECT_EQ(clock.Now(), 150u);
  clock.Hold();            // Ctrl-Z again
  clock.HoldWhile(false);  // reported again: it releases no hold it does not have
  RawNow = 500;
  EXPECT_EQ(clock.Now(), 150u);
}

}  // namespace
