#include "pc_key_codes.h"

namespace {

// Shift does not change the cursor keys on a PC; it does change the function keys.
constexpr Codes Up{72, 72, 141, 152}, Down{80, 80, 145, 160}, Right{77, 77, 116, 157},
    Left{75, 75, 115, 155}, Home{71, 71, 119, 151}, End{79, 79, 117, 159}, Insert{82, 82, 146, 162},
    Delete{83, 83, 147, 163}, PageUp{73, 73, 132, 153}, PageDown{81, 81, 118, 161},
    ShiftTab{15, 15, 148, 165},  // with Ctrl, Ctrl-Tab; with Alt, Alt-Tab
    Centre{76, 76, 143, 76};     // keypad 5 without Num Lock; Alt with it types a code

constexpr Codes Function[12] = {
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},    {62, 87, 97, 107},
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110},   {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
};

// F3 to F10 with Shift, which VT220-like keyboards (rxvt) send as F13 to F20.
constexpr Codes ShiftedFunction[8] = {
    {86, 86, 96, 106},  {87, 87, 97, 107},  {88, 88, 98, 108},  {89, 89, 99, 109},
    {90, 90, 100, 110}, {91, 91, 101, 111}, {92, 92, 102, 112}, {93, 93, 103, 113},
};

// Shift, Alt, Ctrl and Meta all held; a larger number is no key's, and a cursor
// position report ("ESC [ 24 ; 80 R") then no F3.
constexpr uint16_t LargestModifier = 16;

// The key under a character on a US keyboard: Alt-Shift-1 is Alt-1 on the PC.
uint8_t Unshifted(uint8_t byte) {
  if (byte >= 'A' && byte <= 'Z') return static_cast<uint8_t>(byte - 'A' + 'a');
  constexpr char Shifted[] = "!@#$%^&*()_+{}:\"~|<>?", Plain[] = "1234567890-=[];'`\\,./";
  for (uint8_t i = 0; Shifted[i] != 0; ++i)
    if (static_cast<uint8_t>(Shifted[i]) == byte) return static_cast<uint8_t>(Plain[i]);
  return byte;
}

// The PC gives Alt with a key the key's scan code, which runs along each row of the
// keyboard.
uint8_t AltScan(uint8_t byte) {
  struct Row {
    const char* Keys;
    uint8_t First;
  };
  constexpr Row Rows[] = {
      {"1234567890-=", 120}, {"qwertyuiop[]", 16}, {"asdfghjkl;'`", 30}, {"\\zxcvbnm,./", 43}};
  byte = Unshifted(byte);
  for (const Row& row : Rows)
    for (uint8_t i = 0; row.Keys[i] != 0; ++i)
      if (static_cast<uint8_t>(row.Keys[i]) == byte) return static_cast<uint8_t>(row.First + i);
  return 0;
}

}  // namespace

const Codes* KeyByFinal(uint8_t final) {
  switch (final) {
    case 'A': return &Up;
    case 'B': return &Down;
    case 'C': return &Right;
    case 'D': return &Left;
    case 'H': return &Home;
    case 'F': return &End;
    case 'E':
    case 'G':
      return &Centre;  // xterm's, the Linux console's
    // F1 to F4: SS3 plain, CSI when xterm adds a modifier ("ESC [ 1 ; 2 P" is Shift-F1).
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return &Function[final - 'P'];
    default: return nullptr;
  }
}

const Codes* KeyByNumber(uint16_t number) {
  // The numbers skip 16 and 22, as on the VT220.
  if (number >= 11 && number <= 15) return &Function[number - 11];
  if (number >= 17 && number <= 21) return &Function[number - 12];
  switch (number) {
    case 1:
    case 7: return &Home;
    case 4:
    case 8: return &End;
    case 2: return &Insert;
    case 3: return &Delete;
    case 5: return &PageUp;
    case 6: return &PageDown;
    case 23: return &Function[10];
    case 24: return &Function[11];
    case 25:
    case 26: return &ShiftedFunction[number - 25];
    case 28:
    case 29: return &ShiftedFunction[number - 26];
    case 31:
    case 32:
    case 33:
    case 34: return &ShiftedFunction[number - 27];
    default: return nullptr;
  }
}

const Codes& FunctionKey(uint8_t index) { return Function[index < 12 ? index : 0]; }

const Codes& BackTab() { return ShiftTab; }

uint8_t PickCode(const Codes* key, uint16_t modifier, bool alt) {
  if (key == nullptr || modifier > LargestModifier) return 0;
  const unsigned held = modifier > 1 ? modifier - 1u : 0u;  // an empty parameter counts as 1
  if (alt || (held & 2u) != 0) return key->Alt;
  if ((held & 4u) != 0) return key->Ctrl;
  if ((held & 1u) != 0) return key->Shift;
  return key->Plain;
}

Keystroke AltKey(uint8_t byte) {
  switch (byte) {
    // The BIOS gives Alt-Space as character 32 with scan code 57; NextKey hands out
    // the character alone, as for any character key.
    case ' ': return {' ', 0};
    case '\b':
    case 0x7F: return {0, 14};  // Alt-Backspace
    case '\t': return {0, 165};
    case '\r': return {0, 28};
    case 0x1B: return {0, AltEscScan};
    default: break;
  }
  // A control byte is Ctrl with a key, and Alt comes first: Ctrl-Alt-A is Alt-A.
  constexpr char ControlKeys[] = "@abcdefghijklmnopqrstuvwxyz[\\]^_";
  if (byte < 0x20) byte = static_cast<uint8_t>(ControlKeys[byte]);
  return {0, AltScan(byte)};
}
