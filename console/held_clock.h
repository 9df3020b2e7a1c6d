// Count the game's time on a device that can hold the game: microseconds of a raw
// source that never goes back, standing still while held (the program stopped by
// Ctrl-Z, a display too small to show the screen), so that the game goes on where it was.
#pragma once

#include <cstdint>

class HeldClock {
 public:
  using Source = uint64_t (*)();  // raw microseconds, never going back

  explicit HeldClock(Source raw) : Raw(raw), Start(raw()) {}

  // Read the microseconds since the clock was made, less the time it was held.
  uint64_t Now() const;
  // Stop the clock until the matching Release; holds may nest.
  void Hold();
  void Release();
  // Hold the clock while `held` is true, for a condition that comes and goes (a
  // display too small): only a change of `held` holds or releases. Nests with Hold.
  void HoldWhile(bool held);

 private:
  Source Raw;
  uint64_t Start;             // the raw reading when made
  uint64_t HeldFor = 0;       // microseconds the clock stood still, holds that ended
  uint64_t HeldAt = 0;        // the raw reading when the current hold began
  int Holds = 0;              // holds under way
  bool HoldingWhile = false;  // HoldWhile's hold is one of them
};
