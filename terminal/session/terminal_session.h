// The terminal as the game holds it from start to its way out: the game's own
// descriptors of it, the modes found at start and the bytes that give its picture
// back (attributes and line set off, the cursor where the game left it). Every way
// out gives it back here, one way: an exit, a signal that quits, a crash, a stop
// (Ctrl-Z) and a start that fails after the terminal was taken.
#pragma once

#include <cstddef>
#include <string_view>

// The most bytes a give-back may take; SetGiveBack keeps no more.
constexpr size_t GiveBackCapacity = 160;

// Takes the terminal on standard input and output: the game's own descriptors, the
// signal handlers (a crash gives the terminal back here) and the game's modes.
// False when the terminal refuses them.
bool TakeTerminal();

// Takes it again after a stop, or after someone else's stop changed its modes.
void TakeTerminalAgain();

// The bytes that give back the picture as it stands now; the latest are sent.
void SetGiveBack(std::string_view bytes);

// Sends `lastPicture` and then the give-back bytes, waiting for room half a second
// at most in all, and puts back the modes and descriptor flags found at start.
// Does nothing unless the terminal is taken; safe in a signal handler.
void GiveBackTerminal(std::string_view lastPicture = {});
