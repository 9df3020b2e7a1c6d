// Carry a terminal's bytes into the console's keyboard: the one path from what a
// terminal device reads to the keystrokes the game takes, for the real device and its
// test double alike.
#pragma once

#include <cstddef>
#include <cstdint>

#include "key_decoder.h"
#include "keyboard.h"

// What a terminal has sent and its device has not read yet.
class TerminalInput {
 public:
  // Reads up to `capacity` bytes that have arrived; 0 when none wait.
  virtual size_t Read(uint8_t* bytes, size_t capacity) = 0;

 protected:
  ~TerminalInput() = default;
};

// Reads what has arrived by `now` and decodes it into `into`, where keys a full
// keyboard cannot take are dropped: 4 KiB at most, all that a terminal's input queue
// holds, so that a stream of bytes cannot keep the game here. Only once the input has run dry is a
// pending Esc judged, so the rest of a sequence that came while the game was busy still joins it:
// an arrow is split only by a silence the device saw.
void ReadTerminalKeys(KeyDecoder& decoder, TerminalInput& input, uint64_t now, Keyboard& into);
