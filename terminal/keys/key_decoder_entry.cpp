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

// A lone Esc, or Esc and ']': taken as an arrow, it would hide the ways out (Esc, and
// Alt-], which a PC reads as Esc).
bool HidesAWayOut(const uint8_t* bytes, size_t length) {
  return bytes[0] == 0x1B && (length == 1 || (length == 2 && bytes[1] == ']'));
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
  HeldCount = WholeLength = 0;
  EntryKey alike[4];  // keys the table reads the same: needed only where another begins them
  uint8_t alikeCount = 0;
  for (const auto& [text, scan] : keys) {
    const size_t length = text == nullptr ? 0 : std::strlen(text);
    if (length == 0 || length > LongestEntryKey) continue;
    EntryKey key{{}, static_cast<uint8_t>(length), scan};
    for (size_t i = 0; i < length; ++i) {
      const auto byte = static_cast<uint8_t>(text[i]);
      key.Bytes[i] = byte == 0x80 ? 0 : byte;
    }
    if (length == 1 && key.Bytes[0] >= 0x20 && key.Bytes[0] <= 0x7E) continue;
    if (HidesAWayOut(key.Bytes, length)) continue;
    if (TableReads(key.Bytes, length, scan))
      alike[alikeCount++] = key;
    else
      Entry[EntryCount++] = key;
  }
  const uint8_t own = EntryCount;
  for (uint8_t i = 0; i < alikeCount; ++i)
    for (uint8_t j = 0; j < own; ++j)
      if (Entry[j].Length < alike[i].Length &&
          std::memcmp(Entry[j].Bytes, alike[i].Bytes, Entry[j].Length) == 0) {
        Entry[EntryCount++] = alike[i];
        break;
      }
}

void KeyDecoder::Match(uint8_t byte) {
  Held[HeldCount++] = byte;
  bool longer = false;
  for (uint8_t i = 0; i < EntryCount; ++i) {
    const EntryKey& key = Entry[i];
    if (key.Length < HeldCount || std::memcmp(key.Bytes, Held, HeldCount) != 0) continue;
    if (key.Length == HeldCount) {
      WholeLength = HeldCount;
      WholeScan = key.Scan;
    } else {
      longer = true;
    }
  }
  // A whole key that begins a longer one waits for the rest within the Esc delay.
  if (longer) return;
  if (WholeLength == HeldCount) {
    HeldCount = WholeLength = 0;
    return Emit(WholeScan);
  }
  Release();
}

void KeyDecoder::Release() {
  // A whole key among the held bytes counts; else the first byte goes to the table.
  // The rest may begin an entry's key again.
  uint8_t bytes[LongestEntryKey];
  const uint8_t count = HeldCount, whole = WholeLength;
  std::memcpy(bytes, Held, count);
  HeldCount = WholeLength = 0;
  if (whole > 0)
    Emit(WholeScan);
  else
    DecodeGround(bytes[0]);
  for (uint8_t i = whole > 0 ? whole : 1; i < count; ++i) Decode(bytes[i]);
}
