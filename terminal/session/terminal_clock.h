// The game's clock on a real terminal: monotonic time that stands still while the
// game is held (stopped by Ctrl-Z, or waiting for a terminal big enough to show it).
#pragma once

#include <cstdint>

// Microseconds on the monotonic clock.
uint64_t MonotonicMicros();

class GameClock {
 public:
  GameClock();
  // Microseconds of play since start.
  uint64_t Now() const;
  // Stops the clock until the matching Release; holds may nest.
  void Hold();
  void Release();

 private:
  uint64_t Start = 0;   // monotonic microseconds at start
  uint64_t Held = 0;    // microseconds the clock stood still, holds that ended
  uint64_t HeldAt = 0;  // monotonic microseconds when the current hold began
  int Holds = 0;        // holds under way
};
