// The keys terminals send as escape sequences, named as the PC's keys: by the final
// byte of a CSI or SS3 sequence, by the number of "ESC [ number ~", and the modifiers
// xterm puts in a parameter.
#pragma once

#include <cstdint>

#include "pc_key_codes.h"

// xterm's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4 and Meta 8.
constexpr uint16_t NoModifier = 1, ShiftModifier = 2, CtrlModifier = 5, CtrlShiftModifier = 6;

// The key named by the final byte of a CSI or SS3 sequence ('A' Up ... 'P' F1); None
// for none.
PcKey KeyByFinal(uint8_t final);
// The key sent as "ESC [ number ~", with Shift where the number says so (rxvt's F13 to
// F20 are Shift-F3 to Shift-F10); None for none.
ModifiedKey KeyByNumber(uint16_t number);
// The modifiers of xterm's parameter (Meta, which the PC has not, left out); false for
// a parameter no key sends. An empty parameter counts as 1.
bool ModifiersOf(uint16_t parameter, Modifiers& held);
