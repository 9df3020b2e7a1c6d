// Feeds arbitrary bytes, at arbitrary pauses, to the terminal's key decoder and traps when
// a keystroke or a deadline comes out that the game could not handle.
#include <cstddef>
#include <cstdint>

#include "fuzz_targets.h"
#include "key_decoder.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

void CheckKey(Keystroke key) {
  Check((key.Char == 0) == (key.Scan != 0));  // a character or an extended key, never both
}

// A decoder and the keyboard it decodes into.
struct Decoding {
  KeyDecoder Decoder;
  Keyboard Keys;
  // Bytes that arrive at `now` after silence since the last ones.
  void Feed(const uint8_t* bytes, size_t count, uint64_t now) {
    Decoder.Expire(now, Keys);
    Decoder.Feed(bytes, count, now, Keys);
  }
  void Expire(uint64_t now) { Decoder.Expire(now, Keys); }
  uint64_t Deadline() const { return Decoder.Deadline(); }
};

// Pops everything from both keyboards, which must agree key for key.
void Drain(Decoding& whole, Decoding& single) {
  Keystroke key, other;
  size_t popped = 0;
  while (whole.Keys.Pop(key)) {
    CheckKey(key);
    Check(single.Keys.Pop(other) && other == key);
    Check(++popped <= Keyboard::Capacity);
  }
  Check(whole.Keys.Empty() && !single.Keys.Pop(other) && single.Keys.Empty());
}

// A pending sequence settles after now (else it would have settled) and no later than
// the delay after its last byte, which came at now or before.
void CheckDeadline(const Decoding& keyboard, uint64_t now) {
  uint64_t deadline = keyboard.Deadline();
  Check(deadline == UINT64_MAX ||
        (deadline > now && deadline <= now + KeyDecoder::DefaultEscapeDelay));
}

// Arrow strings for an entry, taken from the input when its first byte has the top
// bit set: four times a length byte (modulo 9, 0 for none) and that many bytes, NUL
// written as 0x80 as in terminfo.
struct FuzzedEntry {
  char Strings[4][KeyDecoder::LongestEntryKey + 2] = {};
  EntryArrows Arrows;
};

size_t TakeEntry(const uint8_t* data, size_t size, FuzzedEntry& entry) {
  if (size == 0 || (data[0] & 0x80u) == 0) return 0;
  size_t at = 1;
  const char* strings[4] = {};
  for (int k = 0; k < 4 && at < size; ++k) {
    size_t length = data[at++] % (KeyDecoder::LongestEntryKey + 2);
    if (length > size - at) length = size - at;
    for (size_t i = 0; i < length; ++i)
      entry.Strings[k][i] = static_cast<char>(data[at + i] == 0 ? 0x80 : data[at + i]);
    if (length > 0) strings[k] = entry.Strings[k];
    at += length;
  }
  entry.Arrows = {strings[0], strings[1], strings[2], strings[3]};
  return at;
}

}  // namespace

// Each chunk is a control byte, a pause byte and up to 31 bytes of input. Control:
// bits 0-4 the length, bit 5 a flush, bit 6 Expire at the chunk's time plus a pause,
// bit 7 drain. The pause is in quarter milliseconds, so 100 is exactly the default Esc delay;
// an Expire comes after the same pause again.
// A second decoder gets the same bytes one at a time: splitting input at one
// instant must change nothing. An entry's arrow strings may come first.
void FuzzKeyboard(const uint8_t* data, size_t size) {
  Decoding whole, single;
  FuzzedEntry entry;
  size_t at = TakeEntry(data, size, entry);
  whole.Decoder.UseEntryArrows(entry.Arrows);
  single.Decoder.UseEntryArrows(entry.Arrows);
  uint64_t now = 0;
  while (at + 2 <= size) {
    uint8_t control = data[at];
    uint64_t pause = data[at + 1] * uint64_t{250};
    now += pause;
    at += 2;
    size_t length = control & 0x1Fu;
    if (length > size - at) length = size - at;
    whole.Feed(data + at, length, now);
    for (size_t i = 0; i < length; ++i) single.Feed(data + at + i, 1, now);
    if (length == 0) single.Feed(nullptr, 0, now);
    at += length;
    Check(whole.Deadline() == single.Deadline());
    CheckDeadline(whole, now);
    if (control & 0x20u) {
      Drain(whole, single);         // a flush of the keyboard takes what was decoded ...
      whole.Decoder.DropPending();  // ... and forgets a lone Esc
      single.Decoder.DropPending();
    }
    if (control & 0x40u) {
      now += pause;
      bool due = whole.Deadline() <= now;
      whole.Expire(now);
      single.Expire(now);
      Check(!due || whole.Deadline() == UINT64_MAX);
      Check(whole.Deadline() == single.Deadline());
      CheckDeadline(whole, now);
    }
    Check(whole.Keys.TakeBreak() == single.Keys.TakeBreak());
    if (control & 0x80u) Drain(whole, single);
  }
  // With no more input, every sequence settles once the delay has passed.
  whole.Expire(now + KeyDecoder::DefaultEscapeDelay);
  single.Expire(now + KeyDecoder::DefaultEscapeDelay);
  Check(whole.Deadline() == UINT64_MAX && single.Deadline() == UINT64_MAX);
  Drain(whole, single);
}
