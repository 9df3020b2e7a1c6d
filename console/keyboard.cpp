/*
 * Keeps keystrokes in a fixed ring, the oldest at Head.
 */
#include "keyboard.h"

void Keyboard::Push(Keystroke key) {
  if (Count == Capacity || (Admits != nullptr && !Admits(key))) return;
  // With Head 30 and Count 5, the key goes to slot 3.
  Queue[(Head + Count) % Capacity] = key;
  ++Count;
}

bool Keyboard::Pop(Keystroke& key) {
  if (Count == 0) return false;
  key = Queue[Head];
  Head = (Head + 1) % Capacity;
  --Count;
  return true;
}

bool Keyboard::TakeBreak() {
  const bool noted = Break;
  Break = false;
  return noted;
}
