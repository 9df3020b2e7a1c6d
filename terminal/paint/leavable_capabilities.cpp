#include "leavable_capabilities.h"

#include <cstdint>
#include <cstring>

#include "terminal_bytes.h"
#include "terminfo_parameters.h"

namespace {

// Give the capability as it would be sent: null when missing or too long to be sent whole.
const char* SentWhole(const char* capability) {
  return capability != nullptr && CapabilityLength(capability) != SIZE_MAX ? capability : nullptr;
}

// Tell whether the two switches send the same bytes (padding aside).
bool SameBytes(const char* one, const char* other) {
  char first[MaxCapabilityBytes], second[MaxCapabilityBytes];
  TerminalBytes a(first, sizeof first), b(second, sizeof second);
  a.AppendCapability(one);
  b.AppendCapability(other);
  return a.View() == b.View();
}

}  // namespace

Capabilities WithLeavableSettings(const Capabilities& caps) {
  Capabilities usable = caps;
  usable.Reset = SentWhole(caps.Reset);
  if (caps.SetAll != nullptr && CapabilityLength(FilledIn(caps.SetAll)) == SIZE_MAX)
    usable.SetAll = nullptr;  // its every-flag-off form is the other reset
  if (usable.Reset == nullptr && usable.SetAll == nullptr) {
    usable.Bold = usable.Reverse = nullptr;
    usable.Foreground = usable.Background = usable.DefaultColours = nullptr;
    usable.Colours = 0;
  }
  usable.DefaultColours = SentWhole(usable.DefaultColours);
  const char* on = SentWhole(caps.LineSetOn);
  const char* off = SentWhole(caps.LineSetOff);
  // Leave out switches that want parameters: sent as they stand, they show their codes.
  const bool unfilled = HoldsParameterCodes(on) || HoldsParameterCodes(off) ||
                        HoldsParameterCodes(caps.LineSetEnable);
  if (on == nullptr || off == nullptr || unfilled || SameBytes(on, off)) {
    usable.LineSetOn = usable.LineSetOff = usable.LineSetEnable = usable.LineChars = nullptr;
  }
  return usable;
}
