#include "console_tone.h"

#include <windows.h>

namespace {

// Runs on a thread of the process's pool: the pitch in the high half of the context,
// the milliseconds in the low half.
void CALLBACK PlayTone(PTP_CALLBACK_INSTANCE, void* context) {
  const auto packed = reinterpret_cast<uintptr_t>(context);
  Beep(static_cast<DWORD>(packed >> 32), static_cast<DWORD>(packed & 0xFFFF'FFFF));
}

}  // namespace

void ConsoleTone::Start(uint16_t hertz, uint64_t now) {
  Hertz = hertz;
  Since = now;
}

void ConsoleTone::Stop(uint64_t now) {
  if (Hertz == 0) return;
  uint64_t milliseconds = (now - Since + 500) / 1000;
  if (milliseconds == 0) milliseconds = 1;
  if (milliseconds > 0xFFFF'FFFF) milliseconds = 0xFFFF'FFFF;
  const uintptr_t packed = uintptr_t{Hertz} << 32 | static_cast<uintptr_t>(milliseconds);
  TrySubmitThreadpoolCallback(PlayTone, reinterpret_cast<void*>(packed), nullptr);
  Hertz = 0;
}
