// Bytes to the terminal. A paint is handed over whole and goes out in one write
// when the terminal takes it. The game's description of the terminal never blocks:
// a wait for room is a WaitOnTerminal, where signals are taken, so a terminal that
// stops reading holds up the picture but never a signal.
#pragma once

#include <cstddef>

// Writes all of `bytes`, retrying interrupted and partial writes and waiting for
// room as long as the terminal needs. False when the terminal has gone (EIO, EPIPE,
// a hang-up) or a signal that ends the program arrived while waiting (Notes.Quit).
bool SendToTerminal(const char* bytes, size_t length);

// The last bytes on a way out: waits for room for at most half a second in all and
// takes no signal meanwhile; what the terminal does not take by then is dropped.
// Safe in a signal handler.
void SendLastBytes(const char* bytes, size_t length);
