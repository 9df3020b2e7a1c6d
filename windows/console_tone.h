// The speaker through Beep. Beep takes the pitch and the length at once, cannot be
// stopped early and returns only when the tone is over: so the tone is started at
// its full length, on a thread of the pool, and the game's pause runs meanwhile.
#pragma once

#include <windows.h>

#include <cstdint>

class ConsoleTone {
 public:
  // Makes the event that tells when a tone is over; false when it cannot be made.
  bool Open();
  // Starts a tone of `hertz` and of the game's one length, 25 ms, and returns at once.
  void Start(uint16_t hertz);
  // Returns when the last tone started has ended, and no later than a little after
  // its length: a pool thread that never ran does not hold the program.
  void WaitForQuiet() const;

 private:
  HANDLE Quiet = nullptr;  // set while no tone sounds; kept to the end, as pool threads use it
};
