// Code page 437, the character set of the PC text screen.
#pragma once

#include <cstdint>

char32_t Cp437ToUnicode(uint8_t glyph);
