// Bytes to the terminal. A paint is handed over whole and goes out in one write
// when the terminal takes it. The game's description of the terminal never blocks:
// a wait for room is a WaitOnTerminal, where signals are taken, so a terminal that
// stops reading holds up the picture but never a signal.
#pragma once

#include <cstddef>
#include <ctime>

enum class Sent : unsigned char {
  All,        // every byte went out
  Abandoned,  // a Ctrl-C or Ctrl-Z came while waiting for room: the rest is dropped, the note kept
  Failed,     // the terminal has gone, or a signal that ends the program came meanwhile
};

// Writes all of `bytes` to `out`, retrying interrupted and partial writes and waiting for
// room as long as the terminal needs, unless a signal asks to quit (Notes.Quit), to
// break (Notes.Break) or to stop (Notes.Suspend) meanwhile. Failed for EIO, EPIPE or a hang-up.
Sent SendToTerminal(int out, const char* bytes, size_t length);

// When the last bytes of a way out stop waiting for room: half a second from now.
timespec LeavingDeadline();

// The last bytes on a way out: waits for room until `deadline` at most and takes no
// signal meanwhile; what the terminal does not take by then is dropped. Safe in a
// signal handler.
void SendLastBytes(int out, const char* bytes, size_t length, const timespec& deadline);
