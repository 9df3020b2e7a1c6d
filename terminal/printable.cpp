/*
 * Spells a byte string in printable ASCII, at most four characters for a byte, as
 * PrintableCapacity reckons.
 */
#include "printable.h"

const char* Printable(const char* value, size_t most, char* out) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  char* next = out;
  for (size_t index = 0; value != nullptr && index < most && value[index] != '\0'; ++index) {
    // Unsigned, so that 0xE9 compares as 233 even where char is signed, and indexes Hex at 14 and
    // 9.
    const auto byte = static_cast<unsigned char>(value[index]);
    if (byte >= 0x20 && byte < 0x7F) {
      *next++ = static_cast<char>(byte);
    } else if (byte < 0x80) {
      *next++ = '^';
      *next++ = static_cast<char>(byte ^ 0x40);  // 0x1B gives '[', 0x7F gives '?'
    } else {
      *next++ = '\\';
      *next++ = 'x';
      *next++ = Hex[byte >> 4];
      *next++ = Hex[byte & 0x0F];
    }
  }
  *next = '\0';
  return out;
}
