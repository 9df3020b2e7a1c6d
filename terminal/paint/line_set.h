// Whether the terminal draws from its line-drawing set, followed through every byte
// sent to it rather than assumed: some entries' resets and attribute strings leave
// the set too (vt100's sgr0 ends in ^O, xterm's starts with ESC ( B).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "terminal_bytes.h"

class LineSet {
 public:
  // The entry's own switches, smacs and rmacs (null when it lacks them).
  void Use(const char* on, const char* off);
  // Anything may be in force (at start, after a stop).
  void Forget() { Known = false; }
  // Follows bytes on their way to the terminal: the entry's switches set the state,
  // any other shift (^N, ^O) or designation (ESC ( or ESC )) makes it unknown.
  void Follow(std::string_view sent);
  // The set is known to be on (`on`) or known to be off.
  bool Is(bool on) const { return Known && On == on; }

 private:
  struct Switch {
    std::array<char, MaxCapabilityBytes> Bytes{};
    size_t Length = 0;  // 0: the entry lacks it
    bool At(std::string_view sent, size_t index) const;
    bool Begins(char byte) const { return Length != 0 && Bytes[0] == byte; }
  };
  Switch SwitchOn, SwitchOff;
  bool Known = false, On = false;
};
