/*
 * Collects terminal output in a fixed buffer, where each piece goes in whole or not at all.
 * Capabilities lose their padding and characters become UTF-8 in small local arrays first, and
 * both then pass through the one bounds check in Append.
 */
#include "terminal_bytes.h"

#include <cstring>

#include "terminfo_parameters.h"

void TerminalBytes::Append(std::string_view bytes) {
  // Length never exceeds Capacity, so this subtraction cannot wrap. After a dropped piece, a
  // shorter one may still go in.
  if (bytes.size() > Capacity - Length) {
    Dropped = true;
    return;
  }
  std::memcpy(Data + Length, bytes.data(), bytes.size());
  Length += bytes.size();
}

namespace {

// The capability without its padding in `unpadded`; its length, or SIZE_MAX when
// it is longer than MaxCapabilityBytes.
size_t Unpad(const char* capability, char (&unpadded)[MaxCapabilityBytes]) {
  size_t length = 0;
  std::string_view rest(capability);
  const auto keep = [&](std::string_view part) {
    // SIZE_MAX must be tested first: 32 - SIZE_MAX wraps to 33 and would let a later part through.
    if (length == SIZE_MAX || part.size() > MaxCapabilityBytes - length) {
      length = SIZE_MAX;
      return;
    }
    std::memcpy(unpadded + length, part.data(), part.size());
    length += part.size();
  };
  // "ab$<5>cd" keeps "ab", skips to after '>' and leaves "cd" for the last keep, which also takes
  // an unclosed "$<" as text.
  for (size_t pad; (pad = rest.find("$<")) != std::string_view::npos;) {
    const size_t end = rest.find('>', pad);
    if (end == std::string_view::npos) break;  // not padding after all
    keep(rest.substr(0, pad));
    rest.remove_prefix(end + 1);
  }
  keep(rest);
  return length;
}

}  // namespace

void TerminalBytes::AppendCapability(const char* capability) {
  if (capability == nullptr) return;
  char unpadded[MaxCapabilityBytes];
  const size_t length = Unpad(capability, unpadded);
  if (length != SIZE_MAX) Append(std::string_view(unpadded, length));
}

void TerminalBytes::AppendCapability(const char* capability, int first) {
  // Padding goes after the parameters are in, so the limit applies to the expanded bytes.
  if (capability != nullptr) AppendCapability(FilledIn(capability, first));
}

void TerminalBytes::AppendCapability(const char* capability, int first, int second) {
  if (capability != nullptr) AppendCapability(FilledIn(capability, first, second));
}

void TerminalBytes::AppendUtf8(char32_t character) {
  char encoded[4];
  size_t length;
  const auto code = static_cast<uint32_t>(character);
  if (code < 0x80) {
    encoded[0] = static_cast<char>(code);
    length = 1;
  } else if (code < 0x800) {
    encoded[0] = static_cast<char>(0xC0 | code >> 6);
    encoded[1] = static_cast<char>(0x80 | (code & 0x3F));
    length = 2;
  } else if (code < 0x10000) {
    // U+2588 gives E2 96 88: its top 4 bits, then two groups of 6.
    encoded[0] = static_cast<char>(0xE0 | code >> 12);
    encoded[1] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
    encoded[2] = static_cast<char>(0x80 | (code & 0x3F));
    length = 3;
  } else {
    encoded[0] = static_cast<char>(0xF0 | code >> 18);
    encoded[1] = static_cast<char>(0x80 | (code >> 12 & 0x3F));
    encoded[2] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
    encoded[3] = static_cast<char>(0x80 | (code & 0x3F));
    length = 4;
  }
  Append(std::string_view(encoded, length));
}

size_t CapabilityLength(const char* capability) {
  char unpadded[MaxCapabilityBytes];
  // Null costs 0 but an overlong capability SIZE_MAX, though neither sends anything.
  return capability == nullptr ? 0 : Unpad(capability, unpadded);
}
