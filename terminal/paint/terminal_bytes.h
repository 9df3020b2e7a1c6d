// Bytes on their way to the terminal, gathered in storage the caller owns so that
// building a present allocates nothing. Capabilities go in without their padding
// ("$<5>"): a terminal on a pty needs no delays, and the crash handler writes these
// bytes as they are.
#pragma once

#include <cstddef>
#include <string_view>

// The longest a capability may expand to (parameters filled in, padding taken out).
// A longer one is not sent, so that a present's size has a bound; the longest the
// painter meets are direct-colour sequences of about 20 bytes.
constexpr size_t MaxCapabilityBytes = 32;

class TerminalBytes {
 public:
  TerminalBytes(char* storage, size_t capacity) : Data(storage), Capacity(capacity) {}
  // A copy would write into the same storage with a length of its own.
  TerminalBytes(const TerminalBytes&) = delete;
  TerminalBytes& operator=(const TerminalBytes&) = delete;

  void Append(std::string_view bytes);
  void Append(char byte) { Append(std::string_view(&byte, 1)); }
  // A capability, without padding; nothing for a null one, or one that expands to
  // more than MaxCapabilityBytes.
  void AppendCapability(const char* capability);
  // A capability with its parameters filled in (FilledIn), without padding, as above.
  void AppendCapability(const char* capability, int first);
  void AppendCapability(const char* capability, int first, int second);
  // A character as UTF-8.
  void AppendUtf8(char32_t character);

  std::string_view View() const { return {Data, Length}; }
  size_t Size() const { return Length; }
  // Bytes did not fit and were dropped.
  bool Overflowed() const { return Dropped; }
  void Clear() {
    Length = 0;
    Dropped = false;
  }

 private:
  char* Data;
  size_t Capacity;
  size_t Length = 0;
  bool Dropped = false;
};

// The bytes of a capability without its padding, as AppendCapability would send
// them; SIZE_MAX for one it would not send.
size_t CapabilityLength(const char* capability);
