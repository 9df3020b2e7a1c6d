#include "console_tone.h"

namespace {

constexpr DWORD ToneLength = 25;                 // milliseconds: the only tone the game plays
constexpr DWORD QuietPatience = 4 * ToneLength;  // ms an exit waits at most for the tone

// What a pool thread is handed, and then owns.
struct ToneRequest {
  DWORD Hertz;   // the pitch
  HANDLE Quiet;  // set once the tone is over
};

// On a thread of the process's pool: the tone, then word that it is over.
void CALLBACK PlayTone(PTP_CALLBACK_INSTANCE, void* context) {
  const auto* request = static_cast<ToneRequest*>(context);
  Beep(request->Hertz, ToneLength);
  SetEvent(request->Quiet);
  delete request;
}

}  // namespace

bool ConsoleTone::Open() {
  Quiet = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  return Quiet != nullptr;
}

void ConsoleTone::Start(uint16_t hertz) {
  auto* request = new ToneRequest{hertz, Quiet};
  ResetEvent(Quiet);
  if (!TrySubmitThreadpoolCallback(PlayTone, request, nullptr)) {
    delete request;  // no thread for it: the game goes on silent
    SetEvent(Quiet);
  }
}

void ConsoleTone::WaitForQuiet() const {
  if (Quiet) WaitForSingleObject(Quiet, QuietPatience);
}
