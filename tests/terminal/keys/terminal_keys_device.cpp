#include "terminal_keys_device.h"

#include <algorithm>
#include <cstring>

void TerminalKeysDevice::BytesAt(uint64_t micros, std::string bytes) {
  At(micros, [this, bytes = std::move(bytes)] { Arrived += bytes; });
}

void TerminalKeysDevice::SleepUntil(uint64_t until) {
  // Bytes waiting end a sleep at once, as they end a wait on a terminal.
  if (!Arrived.empty()) return;
  ScriptedDevice::SleepUntil(std::min(until, Decoder.Deadline()));
}

void TerminalKeysDevice::ReadKeys(Keyboard& into) {
  ScriptedDevice::ReadKeys(into);  // runs the events due
  ReadTerminalKeys(Decoder, *this, Clock, into);
}

size_t TerminalKeysDevice::Read(uint8_t* bytes, size_t capacity) {
  const size_t count = std::min(capacity, Arrived.size());
  std::memcpy(bytes, Arrived.data(), count);
  Arrived.erase(0, count);
  return count;
}
