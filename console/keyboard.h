// Keep a PC's keyboard buffer: the keystrokes a device has handed over and the
// program has not read yet, in typing order, and the Ctrl-Break flag beside them. A
// keystroke is a character, or 0 and the scan code of an extended key (Up 72, Left 75,
// Right 77, Down 80, F1 59 ...). Every device hands its keys straight in here: this is
// the only queue between a key and the game.
#pragma once

#include <cstddef>
#include <cstdint>

struct Keystroke {
  uint8_t Char = 0;  // the character; 0 for an extended key
  uint8_t Scan = 0;  // the scan code of an extended key
  bool operator==(const Keystroke&) const = default;
};

constexpr Keystroke EscKeystroke{27, 0};  // what the Esc key gives

class Keyboard {
 public:
  static constexpr size_t Capacity = 32;  // keystrokes waiting at most

  // Keeps `key` unless the buffer is full or a filter is set that refuses it: a full
  // keyboard buffer drops new keys.
  void Push(Keystroke key);
  bool Pop(Keystroke& key);
  // Discards the waiting keystrokes; a Ctrl-Break noted stays.
  void Flush() { Head = Count = 0; }
  bool Empty() const { return Count == 0; }
  bool Full() const { return Count == Capacity; }

  // Notes a Ctrl-Break; TakeBreak answers true once for all noted since it last did.
  void NoteBreak() { Break = true; }
  bool TakeBreak();

  // Keeps only the keystrokes `admits` answers true for until the next call (null:
  // every keystroke). The console sets it while the display cannot show the game.
  void Admit(bool (*admits)(Keystroke)) { Admits = admits; }

 private:
  Keystroke Queue[Capacity];
  size_t Head = 0, Count = 0;           // ring buffer of waiting keystrokes
  bool Break = false;                   // a Ctrl-Break came and was not taken
  bool (*Admits)(Keystroke) = nullptr;  // the filter Push applies, if any
};
