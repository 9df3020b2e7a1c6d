// The keyboard buffer of a PC: the keystrokes a device has handed over and the
// program has not read yet, in typing order. A keystroke is a character, or 0 and
// the scan code of an extended key (Up 72, Left 75, Right 77, Down 80, F1 59 ...).
#pragma once

#include <cstddef>
#include <cstdint>

struct Keystroke {
  uint8_t Char = 0;  // the character; 0 for an extended key
  uint8_t Scan = 0;  // the scan code of an extended key
  bool operator==(const Keystroke&) const = default;
};

class Keyboard {
 public:
  static constexpr size_t Capacity = 32;  // keystrokes waiting at most

  // Keystrokes beyond Capacity are dropped, as a full keyboard buffer drops them.
  void Push(Keystroke key);
  bool Pop(Keystroke& key);
  void Flush() { Head = Count = 0; }
  bool Empty() const { return Count == 0; }

 private:
  Keystroke Queue[Capacity];
  size_t Head = 0, Count = 0;  // ring buffer of waiting keystrokes
};
