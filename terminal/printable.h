// A value from outside the game (an environment variable, a client's setting) as a
// message shows it: no byte of it reaches the terminal raw.
#pragma once

#include <cstddef>

// Holds the first `most` bytes of a value, each control byte made visible.
constexpr size_t PrintableCapacity(size_t most) { return 4 * most + 1; }

// Writes the first `most` bytes of `value` into `out` (of PrintableCapacity(most)
// bytes), with C0 controls and DEL in caret notation (ESC as ^[, BEL as ^G, DEL as
// ^?) and every byte from 0x80 up as \xNN, so that a value can neither start a
// sequence nor move the cursor. Returns `out`; a null `value` gives "".
const char* Printable(const char* value, size_t most, char* out);
