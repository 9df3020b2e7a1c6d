// Windows console key events to PC keystrokes. A key event carries the PC's own scan
// code (Left is 75) beside the character it types, so the keystroke is mostly the
// event itself; a key with a modifier takes the PC's code for the pair from the PC
// keyboard's table (console/pc_key_codes.h), and what the PC keyboard gives nothing
// for (releases, Shift alone) is dropped. Written without windows.h, so that it builds and is
// tested anywhere.
#pragma once

#include <cstdint>

#include "keyboard.h"

// The fields of a KEY_EVENT_RECORD the translation reads.
struct ConsoleKeyEvent {
  bool Down = true;           // pressed, not released
  uint16_t VirtualKey = 0;    // VK_ code of the key
  uint16_t Scan = 0;          // scan code of the key, as the PC's
  char16_t Character = 0;     // the UTF-16 unit the key types; 0 for none
  uint32_t ControlState = 0;  // the console's *_PRESSED bits
};

// What an event stands for.
enum class ConsoleKeyMeaning : uint8_t { Nothing, Key, Break };

// The console's values for the key codes and modifier bits read here (windows.h
// spells them VK_ESCAPE, LEFT_ALT_PRESSED ...; the device checks that they agree).
namespace ConsoleKeyCodes {
constexpr uint16_t Shift = 0x10, Control = 0x11, Menu = 0x12, Capital = 0x14, NumLock = 0x90,
                   ScrollLock = 0x91, LeftWin = 0x5B, RightWin = 0x5C, Escape = 0x1B, Tab = 0x09;
constexpr uint16_t Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Home = 0x24, End = 0x23,
                   Clear = 0x0C, Insert = 0x2D, Delete = 0x2E, PageUp = 0x21, PageDown = 0x22,
                   F1 = 0x70, F12 = 0x7B;
constexpr uint32_t RightAlt = 0x01, LeftAlt = 0x02, RightCtrl = 0x04, LeftCtrl = 0x08,
                   ShiftHeld = 0x10;
}  // namespace ConsoleKeyCodes

// The keystroke a key event gives as the console's keyboard buffer holds it: the
// character in code page 437, or 0 and the PC's scan code for a key without one and
// for a key typed with Alt, as the PC gives them with each modifier (Ctrl-Left is
// {0, 115}, Alt-] {0, 27}). Ctrl-C typed as a character is a break.
ConsoleKeyMeaning TranslateKeyEvent(const ConsoleKeyEvent& event, Keystroke& key);
