// What a PC keyboard gives for each key with the modifiers held: the keystroke its
// BIOS puts in the buffer. Where the PC has no code for a combination, the key counts
// without the modifier the PC lacks, as its BIOS does: it looks at Alt first, then
// Ctrl, then Shift. Each device names its keys as these and asks here.
#pragma once

#include <cstdint>

#include "keyboard.h"

// A key of a PC keyboard. A character key is named by the character it types without
// Shift on a US keyboard ('a', '1', '['), and so are Backspace, Tab, Enter, Esc and
// Space; the keys that type no character count on from 0x80.
enum class PcKey : uint8_t {
  None = 0x00,  // no key: what KeyTyping gives for a byte no key types
  Backspace = 0x08,
  Tab = 0x09,
  Enter = 0x0D,
  Esc = 0x1B,
  Space = 0x20,
  Up = 0x80,
  Down,
  Left,
  Right,
  Home,
  End,
  Insert,
  Delete,
  PageUp,
  PageDown,
  Centre,  // keypad 5 without Num Lock
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// The character key that types `unshifted`, a character of a US keyboard without Shift.
constexpr PcKey CharacterKey(char unshifted) { return static_cast<PcKey>(unshifted); }
// F1 to F12 as 0 to 11.
constexpr PcKey FunctionKey(uint8_t index) {
  return static_cast<PcKey>(static_cast<uint8_t>(PcKey::F1) + index);
}

// The modifiers held with a key.
struct Modifiers {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
};

// The keystroke the PC gives for `key` with `with`: a character, or 0 and the scan
// code of an extended key (Ctrl-Left {0, 115}, Alt-1 {0, 120}, Shift-Tab {0, 15},
// Alt-Space a plain space {32, 0}, Alt-Esc {0, 1}, which no game key is). {0, 0}
// where the PC gives nothing: a key that is none of the above, Ctrl with a key that
// has no control code.
Keystroke PcKeystroke(PcKey key, Modifiers with);

// A key with the modifiers it is typed with.
struct ModifiedKey {
  PcKey Key;
  Modifiers With;
};

// The key that types an ASCII byte on a US keyboard, a control byte included: 'A' is
// Shift-a, 0x01 Ctrl-a, '!' Shift-1, 0x08 and 0x7F Backspace, 0x1B Esc; None from
// 0x80 up.
ModifiedKey KeyTyping(uint8_t byte);
