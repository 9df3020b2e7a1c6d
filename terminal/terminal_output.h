// Bytes to the terminal. A paint is handed over whole and goes out in one write
// when the terminal takes it; the writer alone decides how to wait for a slow one.
#pragma once

#include <cstddef>

// Writes all of `bytes` to standard output, retrying interrupted and partial
// writes. False when the terminal has gone (an error such as EIO or EPIPE).
bool SendToTerminal(const char* bytes, size_t length);
