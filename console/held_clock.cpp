/*
 * Counts nested holds and subtracts from raw time only the outermost span.
 */
#include "held_clock.h"

uint64_t HeldClock::Now() const { return (Holds > 0 ? HeldAt : Raw()) - Start - HeldFor; }

void HeldClock::Hold() {
  if (Holds++ == 0) HeldAt = Raw();
}

void HeldClock::Release() {
  // A Release without a Hold changes nothing.
  if (Holds > 0 && --Holds == 0) HeldFor += Raw() - HeldAt;
}

void HeldClock::HoldWhile(bool held) {
  if (held == HoldingWhile) return;
  HoldingWhile = held;
  if (held)
    Hold();
  else
    Release();
}
