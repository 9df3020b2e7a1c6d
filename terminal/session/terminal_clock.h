// The terminal's raw clock, which the game's clock stands on.
#pragma once

#include <cstdint>

// Microseconds on the monotonic clock.
uint64_t MonotonicMicros();
