// The key decoder's part that reads the arrow strings of the terminal's entry. A byte
// that may begin one of them is held until the rest comes, or until it is clear that
// it does not: then the built-in table reads the held bytes.
#include <cstring>

#include "key_decoder.h"
#include "pc_key_codes.h"

namespace {

// True when the built-in table alone reads the bytes as that one extended key.
bool TableReads(const uint8_t* bytes, size_t length, uint8_t scan) {
  KeyDecoder table;
  table.Feed(bytes, length, 0);
  Keystroke key;
  return table.Deadline() == UINT64_MAX && !table.TakeBreak() && table.Pop(key) &&
         key == Keystroke{0, scan} && table.Empty();
}

}  // namespace

void KeyDecoder::UseEntryArrows(const EntryArrows& arrows) {
  const struct {
    const char* Text;
    uint8_t Scan;
  } keys[] = {{arrows.Up, UpScan},
              {arrows.Down, DownScan},
              {arrows.Left, LeftScan},
              {arrows.Right, RightScan}};
  EntryCount = 0;
  HeldCount = 0;
  for (const auto& [text, scan] : keys) {
    const size_t length = text == nullptr ? 0 : std::strlen(text);
    if (length == 0 || length > LongestEntryKey) continue;
    EntryKey key{{}, static_cast<uint8_t>(length), scan};
    for (size_t i = 0; i < length; ++i) {
      const auto byte = static_cast<uint8_t>(text[i]);
      key.Bytes[i] = byte == 0x80 ? 0 : byte;
    }
    if (length == 1 && key.Bytes[0] >= 0x20 && key.Bytes[0] <= 0x7E) continue;
    if (TableReads(key.Bytes, length, scan)) continue;
    Entry[EntryCount++] = key;
  }
}

void KeyDecoder::Match(uint8_t byte) {
  Held[HeldCount++] = byte;
  bool begun = false;
  for (uint8_t i = 0; i < EntryCount; ++i) {
    const EntryKey& key = Entry[i];
    if (key.Length < HeldCount || std::memcmp(key.Bytes, Held, HeldCount) != 0) continue;
    if (key.Length == HeldCount) {  // a whole key wins over a longer one it begins
      HeldCount = 0;
      return Emit(key.Scan);
    }
    begun = true;
  }
  if (!begun) Release();
}

void KeyDecoder::Release() {
  // The first byte goes to the table; the rest may begin an entry's key again.
  uint8_t bytes[LongestEntryKey];
  const uint8_t count = HeldCount;
  std::memcpy(bytes, Held, count);
  HeldCount = 0;
  DecodeGround(bytes[0]);
  for (uint8_t i = 1; i < count; ++i) Decode(bytes[i]);
}
