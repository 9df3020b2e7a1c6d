#include "line_set.h"

#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

// Bytes that switch character sets in ways other than the entry's own switches.
bool SwitchesSets(std::string_view sent, size_t index) {
  const char byte = sent[index];
  if (byte == '\016' || byte == '\017') return true;
  return byte == '\033' && index + 1 < sent.size() &&
         (sent[index + 1] == '(' || sent[index + 1] == ')');
}

}  // namespace

bool LineSet::Switch::At(std::string_view sent, size_t index) const {
  return Length != 0 && sent.size() - index >= Length &&
         std::memcmp(sent.data() + index, Bytes.data(), Length) == 0;
}

void LineSet::Use(const char* on, const char* off) {
  for (auto [to, from] : {std::pair{&SwitchOn, on}, std::pair{&SwitchOff, off}}) {
    TerminalBytes bytes(to->Bytes.data(), to->Bytes.size());
    bytes.AppendCapability(from);  // as it is sent: without its padding
    to->Length = bytes.Size();
  }
  Known = false;
}

void LineSet::Follow(std::string_view sent) {
  for (size_t index = 0; index < sent.size(); ++index) {
    // Most bytes are text, colours and moves: only a shift, an Esc or the first byte
    // of a switch can change the set.
    const char byte = sent[index];
    if (byte != '\033' && byte != '\016' && byte != '\017' && !SwitchOn.Begins(byte) &&
        !SwitchOff.Begins(byte))
      continue;
    const bool on = SwitchOn.At(sent, index), off = SwitchOff.At(sent, index);
    if (on || off) {
      On = on && (!off || SwitchOn.Length >= SwitchOff.Length);  // the longer, if both
      Known = true;
      index += (On ? SwitchOn : SwitchOff).Length - 1;
    } else if (SwitchesSets(sent, index)) {
      Known = false;
    }
  }
}
