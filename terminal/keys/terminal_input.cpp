#include "terminal_input.h"

namespace {

// Bytes one call reads at most: all that a terminal's input queue holds.
constexpr size_t MostBytesACall = 4096;

}  // namespace

void ReadTerminalKeys(KeyDecoder& decoder, TerminalInput& input, uint64_t now, Keyboard& into) {
  uint8_t bytes[256];
  size_t count = 0, taken = 0;
  do {
    count = input.Read(bytes, sizeof bytes);
    decoder.Feed(bytes, count, now, into);
    taken += count;
  } while (count == sizeof bytes && taken < MostBytesACall);
  if (count < sizeof bytes) decoder.Expire(now, into);  // nothing else has arrived by now
}
