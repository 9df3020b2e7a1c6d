// The wait where the system has ppoll and sigtimedwait: the kernel lets the noted
// signals in for exactly as long as the wait lasts.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE 1  // ppoll, on the C libraries that keep it out of strict POSIX
#endif

#include <poll.h>

#include <csignal>

#include "signal_wait.h"
#include "terminal_signals.h"

namespace {

// Set once when the handlers are installed, beside them; no handler reads these.
sigset_t SleepMask;     // the signal mask inside a wait
sigset_t NotedSignals;  // the signals a note is taken of, blocked outside it

}  // namespace

const char* OpenWait() { return nullptr; }  // the kernel's mask needs no descriptor

bool Watchable(int fd) { return fd >= 0; }

void PrepareWait(const sigset_t& noted, const sigset_t& sleepMask) {
  NotedSignals = noted;
  SleepMask = sleepMask;
}

void WakeWait() {}  // ppoll returns for the handler of its own accord

int WaitOnTerminal(pollfd* fds, nfds_t count, const timespec* timeout) {
  return ppoll(fds, count, timeout, &SleepMask);
}

int WaitWithoutSignals(pollfd* fds, nfds_t count, const timespec* timeout) {
  return ppoll(fds, count, timeout, nullptr);
}

void TakePendingSignals() {
  const timespec now{};
  for (int signal; (signal = sigtimedwait(&NotedSignals, nullptr, &now)) > 0;) NoteSignal(signal);
}

void DiscardPending(int signal) {
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  const timespec now{};
  sigtimedwait(&only, nullptr, &now);
}
