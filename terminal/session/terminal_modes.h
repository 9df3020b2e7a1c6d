// The terminal modes the game plays in, made from the modes found at start. Keys
// arrive one by one without echo; Ctrl-C and Ctrl-Z still raise their signals;
// Ctrl-S, Ctrl-Q and Enter are plain keys; output is not translated, so a line
// feed the painter sends only moves the cursor down.
#pragma once

#include <termios.h>

// The game's modes: `found` with canonical input, echo, flow control, CR-to-NL on
// input and all output processing turned off, a read returning as soon as one byte
// is there. Everything else is left as it was found.
termios GameModes(const termios& found);

// Puts the game's modes on the terminal `fd`, made from `found`; false if it refuses.
bool SetGameModes(int fd, const termios& found);

// Puts `found` back on `fd` at once: output still queued is not waited for, so a
// terminal that has stopped reading cannot hold this up. False if it refuses.
bool RestoreModes(int fd, const termios& found);
