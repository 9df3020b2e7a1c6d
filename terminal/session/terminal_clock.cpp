/*
 * Folds seconds and nanoseconds into one microsecond count, any fraction cut off.
 */
#include "terminal_clock.h"

#include <ctime>

uint64_t MonotonicMicros() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}
