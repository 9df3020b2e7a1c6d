// The wait for every other system: select(), which every Unix supports on a terminal
// (macOS's poll does not), with the noted signals let in around it. A signal that
// comes between letting them in and select() would be lost to the wait, so each
// handler also writes a byte to a pipe that select() watches: the wait ends at once
// for a signal that came just before it as well as during it. select() holds only
// descriptors below FD_SETSIZE: the pipe and the terminal's own are kept there.
#include <fcntl.h>
#include <poll.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "signal_wait.h"
#include "terminal_signals.h"

namespace {

sigset_t SleepMask;           // the signal mask inside a wait
int WakeRead = -1;            // the pipe's end select() watches ...
volatile int WakeWrite = -1;  // ... and the end the handlers write to

void SetFlags(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);  // a full pipe never blocks a handler
  fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Empties the pipe; true when a handler had written to it.
bool DrainWakes() {
  bool woken = false;
  char bytes[64];
  while (read(WakeRead, bytes, sizeof bytes) > 0) woken = true;
  return woken;
}

timeval InMicroseconds(const timespec& timeout) {
  // rounded up, so that a wait of a few nanoseconds still waits rather than spins
  const long micros = (timeout.tv_nsec + 999) / 1000;
  return micros >= 1'000'000 ? timeval{timeout.tv_sec + 1, 0}
                             : timeval{timeout.tv_sec, static_cast<suseconds_t>(micros)};
}

// poll's answer from select(): POLLIN and POLLOUT as asked, POLLNVAL for a
// descriptor select() cannot hold. `signals`: the noted signals are let in.
int Select(pollfd* fds, nfds_t count, const timespec* timeout, bool signals) {
  fd_set readable, writable;
  FD_ZERO(&readable);
  FD_ZERO(&writable);
  int top = -1, invalid = 0;
  for (nfds_t index = 0; index < count; ++index) {
    pollfd& one = fds[index];
    one.revents = 0;
    if (one.fd < 0) continue;
    if (one.fd >= FD_SETSIZE) {
      one.revents = POLLNVAL;
      ++invalid;
      continue;
    }
    if (one.events & POLLIN) FD_SET(one.fd, &readable);
    if (one.events & POLLOUT) FD_SET(one.fd, &writable);
    if (one.fd > top) top = one.fd;
  }
  if (invalid > 0) return invalid;
  if (signals && WakeRead >= 0) {
    FD_SET(WakeRead, &readable);
    if (WakeRead > top) top = WakeRead;
  }
  timeval limit{};
  if (timeout != nullptr) limit = InMicroseconds(*timeout);
  sigset_t outside;
  if (signals) sigprocmask(SIG_SETMASK, &SleepMask, &outside);  // pending ones come in here
  const int result = select(top + 1, &readable, &writable, nullptr, timeout ? &limit : nullptr);
  const int error = errno;
  if (signals) sigprocmask(SIG_SETMASK, &outside, nullptr);
  const bool woken = signals && WakeRead >= 0 && DrainWakes();
  if (result < 0) {
    errno = error;
    return -1;
  }
  int ready = 0;
  for (nfds_t index = 0; index < count; ++index) {
    pollfd& one = fds[index];
    if (one.fd < 0) continue;
    if ((one.events & POLLIN) && FD_ISSET(one.fd, &readable)) one.revents |= POLLIN;
    if ((one.events & POLLOUT) && FD_ISSET(one.fd, &writable)) one.revents |= POLLOUT;
    if (one.revents != 0) ++ready;
  }
  if (ready == 0 && woken) {
    errno = EINTR;  // as ppoll answers a wait a signal ended
    return -1;
  }
  return ready;
}

}  // namespace

const char* OpenWait() {
  if (WakeRead >= 0) return nullptr;
  // Without the pipe a signal that comes just before select() is lost to the wait:
  // a held game would not end on SIGTERM. Made first, the pipe gets the lowest
  // descriptors free; the terminal's own descriptors give way to it.
  int ends[2];
  if (pipe(ends) != 0) return "no descriptor is left for the pipe that wakes its wait";
  if (!Watchable(ends[0])) {
    close(ends[0]);
    close(ends[1]);
    static char tooHigh[96];
    std::snprintf(tooHigh, sizeof tooHigh,
                  "every descriptor below %d is taken, and its wait needs one", FD_SETSIZE);
    return tooHigh;
  }
  SetFlags(ends[0]);
  SetFlags(ends[1]);
  WakeRead = ends[0];
  WakeWrite = ends[1];
  return nullptr;
}

bool Watchable(int fd) { return fd >= 0 && fd < FD_SETSIZE; }

void PrepareWait(const sigset_t&, const sigset_t& sleepMask) { SleepMask = sleepMask; }

void WakeWait() {
  const int saved = errno;
  const char byte = 0;
  if (WakeWrite >= 0 && write(WakeWrite, &byte, 1) < 0) {
    // a full pipe already wakes the wait
  }
  errno = saved;
}

int WaitOnTerminal(pollfd* fds, nfds_t count, const timespec* timeout) {
  return Select(fds, count, timeout, true);
}

int WaitWithoutSignals(pollfd* fds, nfds_t count, const timespec* timeout) {
  return Select(fds, count, timeout, false);
}

void TakePendingSignals() {
  // Letting the noted signals in runs the handler of each one pending before the
  // mask is set back.
  sigset_t outside;
  sigprocmask(SIG_SETMASK, &SleepMask, &outside);
  sigprocmask(SIG_SETMASK, &outside, nullptr);
  if (WakeRead >= 0) DrainWakes();
}

void DiscardPending(int signal) {
  // Ignoring a signal drops it when pending; the handler is put back at once.
  struct sigaction ignore {
  }, kept{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (sigaction(signal, &ignore, &kept) == 0) sigaction(signal, &kept, nullptr);
}
