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

// Pops everything from both decoders, which must agree key for key.
void Drain(KeyDecoder& whole, KeyDecoder& single) {
  Keystroke key, other;
  size_t popped = 0;
  while (whole.Pop(key)) {
    CheckKey(key);
    Check(single.Pop(other) && other == key);
    Check(++popped <= KeyDecoder::Capacity);
  }
  Check(whole.Empty() && !single.Pop(other) && single.Empty());
}

// A pending sequence settles after now (else it would have settled) and no later than
// the delay after its last byte, which came at now or before.
void CheckDeadline(const KeyDecoder& keyboard, uint64_t now) {
  uint64_t deadline = keyboard.Deadline();
  Check(deadline == UINT64_MAX || (deadline > now && deadline <= now + KeyDecoder::EscapeDelay));
}

}  // namespace

// Each chunk is a control byte, a pause byte and up to 31 bytes of input. Control:
// bits 0-4 the length, bit 5 a flush, bit 6 Expire at the chunk's time plus a pause,
// bit 7 drain. The pause is in quarter milliseconds, so 100 is exactly EscapeDelay;
// an Expire comes after the same pause again.
// A second decoder gets the same bytes one at a time: splitting input at one
// instant must change nothing.
void FuzzKeyboard(const uint8_t* data, size_t size) {
  KeyDecoder whole, single;
  uint64_t now = 0;
  size_t at = 0;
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
      Drain(whole, single);  // a flush of the keyboard takes what was decoded ...
      whole.DropPending();   // ... and forgets a lone Esc
      single.DropPending();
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
    Check(whole.TakeBreak() == single.TakeBreak());
    if (control & 0x80u) Drain(whole, single);
  }
  // With no more input, every sequence settles once the delay has passed.
  whole.Expire(now + KeyDecoder::EscapeDelay);
  single.Expire(now + KeyDecoder::EscapeDelay);
  Check(whole.Deadline() == UINT64_MAX && single.Deadline() == UINT64_MAX);
  Drain(whole, single);
}
