// Read the terminal device's raw clock, which the game's clock stands on.
#pragma once

#include <cstdint>

// Read the monotonic clock in microseconds.
uint64_t MonotonicMicros();
