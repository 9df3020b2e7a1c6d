// Bytes to the terminal. A paint is handed over whole and goes out in one write
// when the terminal takes it. The game's description of the terminal never blocks:
// a wait for room is a WaitOnTerminal, where signals are taken, so a terminal that
// stops reading holds up the picture but never a signal.
#pragma once

#include <cstddef>
#include <string_view>

enum class Sent : unsigned char {
  All,        // every byte went out
  Abandoned,  // a Ctrl-C or Ctrl-Z came while waiting for room: the rest is dropped, the note kept
  Failed,     // the terminal has gone, or a signal that ends the program came meanwhile
};

// Writes all of `bytes` to `out`, retrying interrupted and partial writes and waiting for
// room as long as the terminal needs, unless a signal asks to quit (Notes.Quit), to
// break (Notes.Break) or to stop (Notes.Suspend) meanwhile. Failed for EIO, EPIPE or a hang-up.
Sent SendToTerminal(int out, const char* bytes, size_t length);

// The last bytes on a way out to `out`: `picture` (the last present's, or none), then the
// `giveBack`, taking no signal meanwhile; safe in a signal handler. A terminal that
// has not taken them by 0.4 s has stopped reading: what it has not taken is dropped
// (tcflush), so that the give-back fits, and that is sent again, for 0.1 s at most.
void SendLeavingBytes(int out, std::string_view picture, std::string_view giveBack);
