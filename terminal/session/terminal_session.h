// Take the terminal from start to the way out, and give it back: the game's own
// descriptors of it, the modes found at start, whether they are taken, and the bytes
// that leave its picture as the game left it (attributes and line set off, the cursor
// in place). Every way out gives it back here, one way: an exit, a signal that quits,
// a crash, a stop (Ctrl-Z) and a start that fails after the terminal was taken.
#pragma once

#include <termios.h>

#include <csignal>
#include <cstddef>
#include <string_view>

#include "terminal_files.h"

// The most bytes that give the picture back; KeepLeavingBytes keeps no more.
constexpr size_t LeavingBytesCapacity = 160;

struct LeavingBytes {
  char Bytes[LeavingBytesCapacity];
  size_t Length = 0;
};

// One value for the whole session, owned by the terminal device. A crash handler
// gives it back too, so nothing in it may need more than async-signal-safe calls.
struct TerminalSession {
  TerminalFiles Files;                     // the game's descriptors of the terminal
  termios Found{};                         // the modes at start
  volatile sig_atomic_t Taken = 0;         // in the game's modes: a way out puts `Found` back
  LeavingBytes Leaving[2];                 // the bytes that give the picture back, by turns ...
  volatile sig_atomic_t LeavingIndex = 0;  // ... and the one complete
};

// Takes the terminal on standard input and output: the game's own descriptors, the
// signal handlers (a crash gives `session` back) and the game's modes. False when
// the terminal refuses them.
bool TakeTerminal(TerminalSession& session);

// Takes it again after a stop, or after someone else's stop changed its modes.
void TakeTerminalAgain(TerminalSession& session);

// Keeps the bytes that give back the picture as it stands now; a way out sends the
// latest.
void KeepLeavingBytes(TerminalSession& session, std::string_view bytes);

// Gives the terminal back: sends `lastPicture` and then the leaving bytes, waiting for
// room half a second at most in all (a stalled terminal's unsent picture is dropped
// for the leaving bytes), and puts back the modes and descriptor flags
// found at start. Does nothing unless the terminal is taken; safe in a signal handler.
void GiveBackTerminal(TerminalSession& session, std::string_view lastPicture = {});
