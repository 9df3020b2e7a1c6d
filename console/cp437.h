// Code page 437, the character set of the PC text screen.
#pragma once

#include <cstdint>

char32_t Cp437ToUnicode(uint8_t glyph);

// The byte from 0x80 up that shows the character, as a PC keyboard types it; 0 when
// there is none. Below 0x80 the code page shows control codes as symbols, and typing
// such a symbol must not give a control key (the left arrow symbol would be Esc).
uint8_t UnicodeToCp437(char32_t character);
