/*
 * Pushes bytes out to a terminal that may take them only in part. Both senders loop over one write
 * step that advances the pointer and length they hold, so each round resumes at the first byte not
 * yet taken. They differ in the wait between rounds: one lets signals in and has no deadline, the
 * other lets none in and has one.
 */
#include "terminal_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "terminal_files.h"
#include "terminal_signals.h"

namespace {

constexpr long LeavingPatience = 500;  // milliseconds a way out waits for a stalled terminal

enum class Written { All, Wait, Gone };

// Writes what the terminal takes now; `bytes` and `length` then say what is left.
Written WriteSome(const char*& bytes, size_t& length) {
  while (length > 0) {
    const ssize_t written = write(TerminalOut, bytes, length);
    if (written > 0) {
      bytes += written;
      length -= static_cast<size_t>(written);
    } else if (written == 0 || errno == EAGAIN) {
      return Written::Wait;
    } else if (errno != EINTR) {
      return Written::Gone;
    }
  }
  return Written::All;
}

long MillisecondsSince(const timespec& start) {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The nanosecond part may be negative: from 1.9 s to 2.1 s gives 1000 - 800 = 200.
  return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000;
}

}  // namespace

bool SendToTerminal(const char* bytes, size_t length) {
  for (;;) {
    const Written result = WriteSome(bytes, length);
    if (result != Written::Wait) return result == Written::All;
    pollfd output{TerminalOut, POLLOUT, 0};
    const int ready = WaitOnTerminal(&output, 1, nullptr);
    // A signal that ends the wait without setting Quit, such as a resize, just leads to another
    // write.
    if (Notes.Quit) return false;
    if (ready > 0 && (output.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
  }
}

void SendLastBytes(const char* bytes, size_t length) {
  timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  while (WriteSome(bytes, length) == Written::Wait) {
    const long left = LeavingPatience - MillisecondsSince(start);
    if (left <= 0) return;
    pollfd output{TerminalOut, POLLOUT, 0};
    const int ready = poll(&output, 1, static_cast<int>(left));  // no signal let in
    if (ready > 0 && (output.revents & (POLLERR | POLLHUP | POLLNVAL))) return;
  }
}
