#include "terminal_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "terminal_signals.h"

namespace {

constexpr long LeavingPatience = 500;  // milliseconds a way out waits for a stalled terminal

enum class Written { All, Wait, Gone };

// Writes what the terminal takes now; `bytes` and `length` then say what is left.
Written WriteSome(int out, const char*& bytes, size_t& length) {
  while (length > 0) {
    const ssize_t written = write(out, bytes, length);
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

// What is left until `deadline`; false once it has passed.
bool TimeUntil(const timespec& deadline, timespec& left) {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  left.tv_sec = deadline.tv_sec - now.tv_sec;
  left.tv_nsec = deadline.tv_nsec - now.tv_nsec;
  if (left.tv_nsec < 0) {
    left.tv_nsec += 1'000'000'000;
    --left.tv_sec;
  }
  return left.tv_sec > 0 || (left.tv_sec == 0 && left.tv_nsec > 0);
}

}  // namespace

Sent SendToTerminal(int out, const char* bytes, size_t length) {
  for (;;) {
    const Written result = WriteSome(out, bytes, length);
    if (result != Written::Wait) return result == Written::All ? Sent::All : Sent::Failed;
    if (Notes.Quit) return Sent::Failed;
    // Taken at the next keyboard read or sleep, as in play: a Ctrl-Z stops the game
    // as promptly as a Ctrl-C ends it.
    if (Notes.Break || Notes.Suspend) return Sent::Abandoned;
    pollfd output{out, POLLOUT, 0};
    const int ready = WaitOnTerminal(&output, 1, nullptr);
    if (ready > 0 && (output.revents & (POLLERR | POLLHUP | POLLNVAL))) return Sent::Failed;
  }
}

timespec LeavingDeadline() {
  timespec deadline;
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += LeavingPatience / 1000;
  deadline.tv_nsec += LeavingPatience % 1000 * 1'000'000;
  if (deadline.tv_nsec >= 1'000'000'000) {
    deadline.tv_nsec -= 1'000'000'000;
    ++deadline.tv_sec;
  }
  return deadline;
}

void SendLastBytes(int out, const char* bytes, size_t length, const timespec& deadline) {
  while (WriteSome(out, bytes, length) == Written::Wait) {
    timespec left;
    if (!TimeUntil(deadline, left)) return;
    pollfd output{out, POLLOUT, 0};
    const int ready = WaitWithoutSignals(&output, 1, &left);
    if (ready > 0 && (output.revents & (POLLERR | POLLHUP | POLLNVAL))) return;
  }
}
