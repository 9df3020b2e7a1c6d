// Signals on a real terminal. Handlers only take note (a flag) or, for a crash,
// restore the terminal with async-signal-safe calls and die of the same signal.
// The noted signals are blocked except while the program sleeps, so a sleep
// always wakes for them and nothing else is interrupted.
#pragma once

#include <termios.h>

#include <csignal>

struct SignalNotes {
  volatile sig_atomic_t Break = 0;    // SIGINT: Ctrl-C, the game's Ctrl-Break
  volatile sig_atomic_t Quit = 0;     // SIGTERM, SIGHUP or SIGQUIT: its number
  volatile sig_atomic_t Suspend = 0;  // SIGTSTP: Ctrl-Z
  volatile sig_atomic_t Resize = 0;   // SIGWINCH
  volatile sig_atomic_t Resume = 0;   // SIGCONT: continued, whoever stopped us
};

extern SignalNotes Notes;

// Installs the handlers and blocks the noted signals. `saved` are the terminal modes
// to put back after a crash. Returns the mask to sleep with.
sigset_t InstallSignalHandlers(const termios& saved);

// What a crash writes to the terminal before it dies: attributes off, cursor shown
// and placed. Set again whenever the cursor moves; the handler reads the latest.
void SetCrashReset(const char* bytes, size_t length);

// Stops the process as Ctrl-Z asks; returns when it is continued.
void StopHere();

// Dies of `signal` as if no handler had been installed.
[[noreturn]] void DieOf(int signal);
