// The scripted device with a terminal's keyboard: bytes scheduled in virtual time wait
// in an input queue until the program reads them, and go through the terminal's key
// decoder on the same path as on a real terminal, so that a test can tell what the
// Esc delay, a split sequence or a terminal's reply does to the game.
#pragma once

#include <string>

#include "key_decoder.h"
#include "scripted_device.h"
#include "terminal_input.h"

class TerminalKeysDevice : public ScriptedDevice, private TerminalInput {
 public:
  explicit TerminalKeysDevice(uint32_t seed = 1,
                              uint64_t escapeDelay = KeyDecoder::DefaultEscapeDelay)
      : ScriptedDevice(seed), Decoder(escapeDelay) {}

  // Bytes that arrive from the terminal at a virtual time (microseconds).
  void BytesAt(uint64_t micros, std::string bytes);

  void ReadKeys(Keyboard& into) override;
  void DropPendingKeys() override { Decoder.DropPending(); }

 protected:
  void SleepUntil(uint64_t until) override;  // or until the decoder settles a key

 private:
  size_t Read(uint8_t* bytes, size_t capacity) override;

  KeyDecoder Decoder;
  std::string Arrived;  // bytes the terminal has sent and the program not yet read
};
