// The speaker through Beep. Beep takes the pitch and the length at once and returns
// only when the tone is over, while the console turns the speaker on and off: so the
// tone is played when it stops, for as long as it was on, on a thread of the pool,
// and the game never waits for it.
#pragma once

#include <cstdint>

class ConsoleTone {
 public:
  // The speaker on at `hertz` from `now` (microseconds).
  void Start(uint16_t hertz, uint64_t now);
  // The speaker off at `now`: the tone since Start is played. Nothing when it was off.
  void Stop(uint64_t now);

 private:
  uint16_t Hertz = 0;  // pitch of the tone under way; 0 when silent
  uint64_t Since = 0;  // when it began
};
