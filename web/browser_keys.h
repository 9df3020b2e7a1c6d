// A key as the browser names it (its KeyboardEvent code, the modifiers held, the
// character it types) and the keystroke a PC keyboard gives for it, from the PC's
// keyboard table in console/ that every device shares.
#pragma once

#include <string_view>

#include "keyboard.h"

struct BrowserKey {
  std::string_view Code;  // the key's place on the keyboard: "ArrowLeft", "KeyA", "Space"
  bool Shift = false;     // the modifiers held with it (AltGr is not Alt)
  bool Ctrl = false;
  bool Alt = false;
  char32_t Character = 0;  // the character it types with them, 0 for none
};

// The keystroke of `key`, or false where a PC gives none (a key the PC has not, or a
// combination it has no code for).
bool BrowserKeystroke(const BrowserKey& key, Keystroke& keystroke);
