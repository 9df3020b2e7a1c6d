#include "sequence_keys.h"

namespace {

// Shift, Alt, Ctrl and Meta all held; a larger number is no key's, and a cursor
// position report ("ESC [ 24 ; 80 R") then no F3.
constexpr uint16_t LargestModifier = 16;

}  // namespace

PcKey KeyByFinal(uint8_t final) {
  switch (final) {
    case 'A': return PcKey::Up;
    case 'B': return PcKey::Down;
    case 'C': return PcKey::Right;
    case 'D': return PcKey::Left;
    case 'H': return PcKey::Home;
    case 'F': return PcKey::End;
    case 'E':
    case 'G':
      return PcKey::Centre;  // xterm's, the Linux console's
    // F1 to F4: SS3 plain, CSI when xterm adds a modifier ("ESC [ 1 ; 2 P" is Shift-F1).
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return FunctionKey(static_cast<uint8_t>(final - 'P'));
    default: return PcKey::None;
  }
}

ModifiedKey KeyByNumber(uint16_t number) {
  // The numbers skip 16 and 22, as on the VT220; rxvt's shifted F3 to F10 skip 27 and 30.
  if (number >= 11 && number <= 15) return {FunctionKey(static_cast<uint8_t>(number - 11)), {}};
  if (number >= 17 && number <= 21) return {FunctionKey(static_cast<uint8_t>(number - 12)), {}};
  constexpr Modifiers shift{.Shift = true};
  if (number == 25 || number == 26) return {FunctionKey(static_cast<uint8_t>(number - 23)), shift};
  if (number == 28 || number == 29) return {FunctionKey(static_cast<uint8_t>(number - 24)), shift};
  if (number >= 31 && number <= 34) return {FunctionKey(static_cast<uint8_t>(number - 25)), shift};
  switch (number) {
    case 1:
    case 7: return {PcKey::Home, {}};
    case 4:
    case 8: return {PcKey::End, {}};
    case 2: return {PcKey::Insert, {}};
    case 3: return {PcKey::Delete, {}};
    case 5: return {PcKey::PageUp, {}};
    case 6: return {PcKey::PageDown, {}};
    case 23: return {PcKey::F11, {}};
    case 24: return {PcKey::F12, {}};
    default: return {PcKey::None, {}};
  }
}

bool ModifiersOf(uint16_t parameter, Modifiers& held) {
  if (parameter > LargestModifier) return false;
  const unsigned bits = parameter > 1 ? parameter - 1u : 0u;
  held = {.Shift = (bits & 1u) != 0, .Ctrl = (bits & 4u) != 0, .Alt = (bits & 2u) != 0};
  return true;
}
