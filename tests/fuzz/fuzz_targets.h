// The parts of the input fuzzer: each takes the same arbitrary bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// Terminal key decoding: bytes at arbitrary pauses, flushes and expiries.
void FuzzKeyboard(const uint8_t* data, size_t size);

// Text-screen writes: windows anywhere, text anywhere, text at the cursor.
void FuzzTextScreen(const uint8_t* data, size_t size);
