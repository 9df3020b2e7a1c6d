// The key decoder's part that reads the arrow strings of the terminal's entry. A byte
// that may begin one of them is kept pending until the rest comes, or until it is
// clear that it does not: then the built-in table reads the pending bytes.
#include <cstring>

#include "key_decoder.h"
#include "pc_key_codes.h"

namespace {

// True when the built-in table alone reads the bytes as that one extended key.
bool TableReads(const uint8_t* bytes, size_t length, Keystroke arrow) {
  KeyDecoder table;
  Keyboard keys;
  table.Feed(bytes, length, 0, keys);
  Keystroke key;
  return table.Deadline() == UINT64_MAX && !keys.TakeBreak() && keys.Pop(key) && key == arrow &&
         keys.Empty();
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
    PcKey Arrow;
  } keys[] = {{arrows.Up, PcKey::Up},
              {arrows.Down, PcKey::Down},
              {arrows.Left, PcKey::Left},
              {arrows.Right, PcKey::Right}};
  EntryCount = 0;
  PendingCount = CompleteLength = 0;
  EntryKey alike[4];  // keys the table reads the same: needed only where another begins them
  uint8_t alikeCount = 0;
  for (const auto& [text, arrow] : keys) {
    const size_t length = text == nullptr ? 0 : std::strlen(text);
    if (length == 0 || length > LongestEntryKey) continue;
    EntryKey key{{}, static_cast<uint8_t>(length), PcKeystroke(arrow, {})};
    for (size_t i = 0; i < length; ++i) {
      const auto byte = static_cast<uint8_t>(text[i]);
      key.Bytes[i] = byte == 0x80 ? 0 : byte;
    }
    if (length == 1 && key.Bytes[0] >= 0x20 && key.Bytes[0] <= 0x7E) continue;
    if (HidesAWayOut(key.Bytes, length)) continue;
    if (TableReads(key.Bytes, length, key.Key))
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
  Pending[PendingCount++] = byte;
  bool longer = false;
  for (uint8_t i = 0; i < EntryCount; ++i) {
    const EntryKey& key = Entry[i];
    if (key.Length < PendingCount || std::memcmp(key.Bytes, Pending, PendingCount) != 0) continue;
    if (key.Length == PendingCount) {
      CompleteLength = PendingCount;
      Complete = key.Key;
    } else {
      longer = true;
    }
  }
  // A complete key that begins a longer one waits for the rest within the Esc delay.
  if (longer) return;
  if (CompleteLength == PendingCount) {
    PendingCount = CompleteLength = 0;
    return Emit(Complete);
  }
  ReplayPending();
}

void KeyDecoder::ReplayPending() {
  // A complete key among the pending bytes counts; else the first byte goes to the table.
  // The rest may begin an entry's key again.
  uint8_t bytes[LongestEntryKey];
  const uint8_t count = PendingCount, complete = CompleteLength;
  std::memcpy(bytes, Pending, count);
  PendingCount = CompleteLength = 0;
  if (complete > 0)
    Emit(Complete);
  else
    DecodeGround(bytes[0]);
  for (uint8_t i = complete > 0 ? complete : 1; i < count; ++i) Decode(bytes[i]);
}
