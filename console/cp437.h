// Code page 437, the character set of the PC text screen.
#pragma once

#include <cstdint>

// What a keyboard gives for a character code page 437 does not have.
constexpr uint8_t Cp437Fallback = '?';

char32_t Cp437ToUnicode(uint8_t glyph);

// The byte from 0x80 up that shows the character, as a PC keyboard types it; 0 when
// there is none. Below 0x80 the code page shows control codes as symbols, and typing
// such a symbol must not give a control key (the left arrow symbol would be Esc).
uint8_t UnicodeToCp437(char32_t character);

// The byte a typed character gives: ASCII as it is, any other character as
// UnicodeToCp437 finds it, else Cp437Fallback.
uint8_t TypedCp437(char32_t character);
