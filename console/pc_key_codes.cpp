#include "pc_key_codes.h"

namespace {

// Scan codes of a key that types no character, alone and with each modifier the PC
// tells apart.
struct Codes {
  uint8_t Plain, Shift, Ctrl, Alt;
};

// Up to F12 in the order of PcKey. Shift does not change the cursor keys on a PC; it
// does change the function keys.
constexpr Codes Extended[] = {
    {72, 72, 141, 152},    // Up
    {80, 80, 145, 160},    // Down
    {75, 75, 115, 155},    // Left
    {77, 77, 116, 157},    // Right
    {71, 71, 119, 151},    // Home
    {79, 79, 117, 159},    // End
    {82, 82, 146, 162},    // Insert
    {83, 83, 147, 163},    // Delete
    {73, 73, 132, 153},    // Page Up
    {81, 81, 118, 161},    // Page Down
    {76, 76, 143, 76},     // the keypad centre: Alt with keypad 5 types a character code instead
    {59, 84, 94, 104},     // F1
    {60, 85, 95, 105},     // F2
    {61, 86, 96, 106},     // F3
    {62, 87, 97, 107},     // F4
    {63, 88, 98, 108},     // F5
    {64, 89, 99, 109},     // F6
    {65, 90, 100, 110},    // F7
    {66, 91, 101, 111},    // F8
    {67, 92, 102, 112},    // F9
    {68, 93, 103, 113},    // F10
    {133, 135, 137, 139},  // F11
    {134, 136, 138, 140},  // F12
};
static_assert(sizeof Extended / sizeof Extended[0] ==
              static_cast<int>(PcKey::F12) - static_cast<int>(PcKey::Up) + 1);

// The character keys of a US keyboard by rows, with the scan code of each row's first
// key: the PC gives Alt with a character key the key's scan code.
struct Row {
  const char* Keys;
  uint8_t First;
};
constexpr Row Rows[] = {
    {"1234567890-=", 120}, {"qwertyuiop[]", 16}, {"asdfghjkl;'`", 30}, {"\\zxcvbnm,./", 43}};

// What Shift types on the keys that are not letters.
constexpr char Plain[] = "1234567890-=[];'`\\,./", Shifted[] = "!@#$%^&*()_+{}:\"~|<>?";

// The control bytes 0x00 to 0x1F as the characters a US keyboard types them with, Ctrl held.
constexpr char ControlKeys[] = "@abcdefghijklmnopqrstuvwxyz[\\]^_";

constexpr uint8_t CtrlTwoScan = 3;  // Ctrl-2, the NUL character, is an extended key on the PC

// The character `shifted` is typed with Shift on, or 0 when it is none of those.
uint8_t KeyUnderShifted(uint8_t shifted) {
  if (shifted >= 'A' && shifted <= 'Z') return static_cast<uint8_t>(shifted - 'A' + 'a');
  for (uint8_t i = 0; Shifted[i] != 0; ++i)
    if (static_cast<uint8_t>(Shifted[i]) == shifted) return static_cast<uint8_t>(Plain[i]);
  return 0;
}

// The scan code of the character key that types `key`; 0 when no key types it.
uint8_t ScanOf(uint8_t key) {
  for (const Row& row : Rows)
    for (uint8_t i = 0; row.Keys[i] != 0; ++i)
      if (static_cast<uint8_t>(row.Keys[i]) == key) return static_cast<uint8_t>(row.First + i);
  return 0;
}

uint8_t ShiftedOf(uint8_t key) {
  if (key >= 'a' && key <= 'z') return static_cast<uint8_t>(key - 'a' + 'A');
  for (uint8_t i = 0; Plain[i] != 0; ++i)
    if (static_cast<uint8_t>(Plain[i]) == key) return static_cast<uint8_t>(Shifted[i]);
  return key;
}

// A character key with Ctrl: the control byte, Ctrl-2 its extended key, most others
// nothing.
Keystroke WithCtrl(uint8_t key) {
  if (key == '2') return {0, CtrlTwoScan};
  if (key == '6') return {0x1E, 0};
  if (key == '-') return {0x1F, 0};
  for (uint8_t byte = 1; ControlKeys[byte] != 0; ++byte)
    if (static_cast<uint8_t>(ControlKeys[byte]) == key) return {byte, 0};
  return {};
}

Keystroke CharacterKeystroke(uint8_t key, Modifiers with) {
  const uint8_t scan = ScanOf(key);
  if (scan == 0) return {};  // no character key of a US keyboard
  if (with.Alt) return {0, scan};
  if (with.Ctrl) return WithCtrl(key);
  return {with.Shift ? ShiftedOf(key) : key, 0};
}

}  // namespace

Keystroke PcKeystroke(PcKey key, Modifiers with) {
  if (key >= PcKey::Up && key <= PcKey::F12) {
    const Codes& codes = Extended[static_cast<uint8_t>(key) - static_cast<uint8_t>(PcKey::Up)];
    return {0, with.Alt     ? codes.Alt
               : with.Ctrl  ? codes.Ctrl
               : with.Shift ? codes.Shift
                            : codes.Plain};
  }
  switch (key) {
    case PcKey::Tab:
      if (with.Alt) return {0, 165};
      if (with.Ctrl) return {0, 148};
      return with.Shift ? Keystroke{0, 15} : Keystroke{'\t', 0};
    case PcKey::Esc: return with.Alt ? Keystroke{0, 1} : Keystroke{0x1B, 0};
    case PcKey::Backspace:
      if (with.Alt) return {0, 14};
      return {static_cast<uint8_t>(with.Ctrl ? 0x7F : '\b'), 0};
    case PcKey::Enter:
      if (with.Alt) return {0, 28};
      return {static_cast<uint8_t>(with.Ctrl ? '\n' : '\r'), 0};
    // The BIOS gives Alt-Space as character 32 with scan code 57; NextKey hands out
    // the character alone, as for any character key.
    case PcKey::Space: return {' ', 0};
    default: return CharacterKeystroke(static_cast<uint8_t>(key), with);
  }
}

ModifiedKey KeyTyping(uint8_t byte) {
  switch (byte) {
    case '\b':
    case 0x7F: return {PcKey::Backspace, {}};
    case '\t': return {PcKey::Tab, {}};
    case '\r': return {PcKey::Enter, {}};
    case 0x1B: return {PcKey::Esc, {}};
    case ' ': return {PcKey::Space, {}};
    default: break;
  }
  if (byte >= 0x80) return {PcKey::None, {}};
  if (byte < 0x20) {
    const auto control = static_cast<uint8_t>(ControlKeys[byte]);
    const uint8_t key = KeyUnderShifted(control);  // Ctrl-@ is Ctrl-2, Ctrl-^ Ctrl-6
    return {static_cast<PcKey>(key != 0 ? key : control), {.Ctrl = true}};
  }
  if (const uint8_t key = KeyUnderShifted(byte)) return {static_cast<PcKey>(key), {.Shift = true}};
  return {static_cast<PcKey>(byte), {}};
}
