/*
 * Feeds scheduled terminal bytes to the key decoder with their virtual time of arrival, and ends
 * each sleep by the decoder's deadline, so that the program wakes for an undecided Esc even when
 * no event is due.
 */
#include "terminal_keys_device.h"

#include <algorithm>

void TerminalKeysDevice::BytesAt(uint64_t micros, std::string bytes) {
  At(micros, [this, bytes = std::move(bytes)] {
    Decoder.Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), Clock);
  });
}

void TerminalKeysDevice::SleepUntil(uint64_t until) {
  ScriptedDevice::SleepUntil(std::min(until, Decoder.Deadline()));
}

size_t TerminalKeysDevice::ReadKeys(Keystroke* keys, size_t capacity) {
  size_t count = ScriptedDevice::ReadKeys(keys, capacity);  // runs the events due
  Decoder.Expire(Clock);
  for (Keystroke key; count < capacity && Decoder.Pop(key);) keys[count++] = key;
  return count;
}

bool TerminalKeysDevice::TakeBreak() {
  const bool typed = Decoder.TakeBreak();
  return ScriptedDevice::TakeBreak() || typed;
}
