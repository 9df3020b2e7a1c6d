// Signals on a real terminal. Every signal whose default would end the program is
// handled, so that the terminal is always given back before the program dies of
// it; one ignored at start stays ignored (how a shell runs a background job), and
// one the system ignores by default is left alone, unless the game needs it.
// Handlers only take note (a flag) or, for a crash, give the terminal back through
// the session with async-signal-safe calls and die of the same signal. The noted signals are
// blocked except inside WaitOnTerminal, so every wait wakes for them and nothing
// else is interrupted; TakePendingSignals takes them while the program is too busy
// to wait.
#pragma once

#include <poll.h>

#include <csignal>

struct SignalNotes {
  volatile sig_atomic_t Break = 0;    // SIGINT: Ctrl-C, the game's Ctrl-Break
  volatile sig_atomic_t Quit = 0;     // any other signal that ends the program: its number
  volatile sig_atomic_t Suspend = 0;  // SIGTSTP: Ctrl-Z
  volatile sig_atomic_t Resize = 0;   // SIGWINCH
  volatile sig_atomic_t Resume = 0;   // SIGCONT: continued, whoever stopped us
};

// The signals noted and not yet acted on: a global, since the handlers write it.
extern SignalNotes Notes;

// Installs the handlers and blocks the noted signals. A crash calls `giveBack`
// (which must be safe in a signal handler) before it dies.
void InstallSignalHandlers(void (*giveBack)());

// Makes what the wait needs, before the terminal is taken and before any other
// descriptor of the game's: null when it is ready, else why no wait that keeps every
// signal can be made (words for a message).
const char* OpenWait();

// Whether the wait can watch descriptor `fd` (select() only those below FD_SETSIZE).
bool Watchable(int fd);

// A poll with the noted signals let in: the only way the program waits on its
// terminal, so that a wait always ends for them, also for one that came just before.
// A null `timeout` waits for ever. Returns what ppoll returns: the descriptors
// ready, 0 at the deadline, -1 (EINTR) for a signal.
int WaitOnTerminal(pollfd* fds, nfds_t count, const timespec* timeout);

// The same wait with no signal let in (for the last bytes of a way out, which may
// be sent from a handler). Async-signal-safe.
int WaitWithoutSignals(pollfd* fds, nfds_t count, const timespec* timeout);

// Notes the noted signals that came while they were blocked. A wait that finds
// input at once does not take them, so a flood of input that keeps the program from
// sleeping would hold them up without this.
void TakePendingSignals();

// Stops the process as Ctrl-Z asks; returns when it is continued.
void StopHere();

// Dies of `signal` as if no handler had been installed.
[[noreturn]] void DieOf(int signal);
