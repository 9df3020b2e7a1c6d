// What a PC keyboard gives for the keys a terminal names: the scan codes of the
// extended keys alone and with each modifier, and Alt with a character key. Where
// the PC has no code for a combination, the key counts without the modifier the PC
// lacks, as its BIOS does: it looks at Alt first, then Ctrl, then Shift.
#pragma once

#include <cstdint>

#include "keyboard.h"

// Scan codes of one extended key, alone and with each modifier a PC tells apart.
struct Codes {
  uint8_t Plain, Shift, Ctrl, Alt;
};

constexpr uint16_t NoModifier = 1, ShiftModifier = 2, CtrlModifier = 5, CtrlShiftModifier = 6;
constexpr uint8_t UpScan = 72, DownScan = 80, LeftScan = 75, RightScan = 77;

// Keys named by the final byte of a CSI or SS3 sequence ('A' Up ... 'P' F1); null
// for none.
const Codes* KeyByFinal(uint8_t final);
// Keys sent as "ESC [ number ~"; null for none.
const Codes* KeyByNumber(uint16_t number);
// F1 to F12 as index 0 to 11.
const Codes& FunctionKey(uint8_t index);
// Shift-Tab, which terminals send as "ESC [ Z".
const Codes& BackTab();

// The scan code of `key` with a terminal's modifier parameter (1 plus Shift 1, Alt 2,
// Ctrl 4 and Meta 8, which the PC has not), Alt held as well when `alt`. 0 for no
// key, or a parameter no key sends.
uint8_t PickCode(const Codes* key, uint16_t modifier, bool alt);

// Alt with the key that sends `byte` (ASCII, a control byte included), as the PC
// gives it: mostly an extended key, Alt-Space a plain space.
Keystroke AltKey(uint8_t byte);

constexpr uint8_t AltEscScan = 1;  // Alt-Esc
