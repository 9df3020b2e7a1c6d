// Signals on a real terminal. Every signal whose default would end the program is
// handled, so that the terminal is always given back before the program dies of
// it; one ignored at start stays ignored (how a shell runs a background job).
// Handlers only take note (a flag) or, for a crash, restore the terminal with
// async-signal-safe calls and die of the same signal. The noted signals are
// blocked except inside WaitOnTerminal, so every wait wakes for them and nothing
// else is interrupted; TakePendingSignals takes them while the program is too busy
// to wait.
#pragma once

#include <poll.h>
#include <termios.h>

#include <csignal>

struct SignalNotes {
  volatile sig_atomic_t Break = 0;    // SIGINT: Ctrl-C, the game's Ctrl-Break
  volatile sig_atomic_t Quit = 0;     // any other signal that ends the program: its number
  volatile sig_atomic_t Suspend = 0;  // SIGTSTP: Ctrl-Z
  volatile sig_atomic_t Resize = 0;   // SIGWINCH
  volatile sig_atomic_t Resume = 0;   // SIGCONT: continued, whoever stopped us
};

extern SignalNotes Notes;

// Installs the handlers and blocks the noted signals. `saved` are the terminal
// modes to put back after a crash.
void InstallSignalHandlers(const termios& saved);

// ppoll with the noted signals let in: the only way the program waits on its
// terminal, so that a wait always ends for them. Returns what ppoll returns.
int WaitOnTerminal(pollfd* fds, nfds_t count, const timespec* timeout);

// Notes the noted signals that came while they were blocked. A ppoll that finds
// input at once or has no timeout does not take them, so a flood of input that keeps
// the program from sleeping would hold them up without this.
void TakePendingSignals();

// What a crash writes to the terminal before it dies: attributes off, cursor shown
// and placed. Set again whenever the cursor moves; the handler reads the latest.
void SetCrashReset(const char* bytes, size_t length);

// Stops the process as Ctrl-Z asks; returns when it is continued.
void StopHere();

// Dies of `signal` as if no handler had been installed.
[[noreturn]] void DieOf(int signal);
