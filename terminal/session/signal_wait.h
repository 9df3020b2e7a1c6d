// The two halves of the program's one wait, as the signal handlers and the chosen
// wait see each other. The wait is chosen when configuring: ppoll and sigtimedwait
// where the system has them, else select() woken by a byte a handler writes to a
// pipe. Either way the noted signals are blocked except inside a wait.
#pragma once

#include <csignal>

// Takes the note of `signal` (from a handler, or from a wait that took it pending).
void NoteSignal(int signal);

// Called once the handlers are installed and the noted signals blocked: `noted` are
// those signals, `sleepMask` the mask a wait lets them in with.
void PrepareWait(const sigset_t& noted, const sigset_t& sleepMask);

// From a handler, after its note: ends a wait under way or about to begin.
// Async-signal-safe, and keeps errno.
void WakeWait();

// Drops `signal` if it is pending while blocked, without a note.
void DiscardPending(int signal);
