#include "terminal_clock.h"

#include <ctime>

uint64_t MonotonicMicros() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}

GameClock::GameClock() : Start(MonotonicMicros()) {}

uint64_t GameClock::Now() const { return (Holds > 0 ? HeldAt : MonotonicMicros()) - Start - Held; }

void GameClock::Hold() {
  if (Holds++ == 0) HeldAt = MonotonicMicros();
}

void GameClock::Release() {
  if (Holds > 0 && --Holds == 0) Held += MonotonicMicros() - HeldAt;
}
