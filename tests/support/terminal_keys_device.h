// The scripted device with a terminal's keyboard: bytes scheduled in virtual time go
// through the terminal's key decoder on the same clock, so that a test can tell what
// the Esc delay, a split sequence or a terminal's reply does to the game.
#pragma once

#include <string>

#include "key_decoder.h"
#include "scripted_device.h"

class TerminalKeysDevice : public ScriptedDevice {
 public:
  explicit TerminalKeysDevice(uint32_t seed = 1, uint64_t escapeDelay = KeyDecoder::EscapeDelay)
      : ScriptedDevice(seed), Decoder(escapeDelay) {}

  // Bytes that arrive from the terminal at a virtual time (microseconds).
  void BytesAt(uint64_t micros, std::string bytes);

  size_t ReadKeys(Keystroke* keys, size_t capacity) override;
  void DropPendingKeys() override { Decoder.DropPending(); }
  bool TakeBreak() override;

 protected:
  void SleepUntil(uint64_t until) override;  // or until the decoder settles a key

 private:
  KeyDecoder Decoder;
};
