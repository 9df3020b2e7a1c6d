#include "terminal_output.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "terminal_signals.h"

namespace {

// Milliseconds a way out waits for a terminal that stopped reading: first for all it
// has to send, then, that dropped, for the give-back alone.
constexpr long LeavingPatience = 400, GiveBackPatience = 100;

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

// The monotonic time `milliseconds` from now.
timespec After(long milliseconds) {
  timespec when;
  clock_gettime(CLOCK_MONOTONIC, &when);
  when.tv_sec += milliseconds / 1000;
  when.tv_nsec += milliseconds % 1000 * 1'000'000;
  if (when.tv_nsec >= 1'000'000'000) {
    when.tv_nsec -= 1'000'000'000;
    ++when.tv_sec;
  }
  return when;
}

// Sends to `out` what the terminal takes by `deadline`, waiting for room with no signal let
// in; true when all of it went.
bool SendBy(int out, std::string_view bytes, const timespec& deadline) {
  const char* next = bytes.data();
  size_t length = bytes.size();
  for (Written result; (result = WriteSome(out, next, length)) != Written::All;) {
    timespec left;
    if (result == Written::Gone || !TimeUntil(deadline, left)) return false;
    pollfd output{out, POLLOUT, 0};
    const int ready = WaitWithoutSignals(&output, 1, &left);
    if (ready > 0 && (output.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
  }
  return true;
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

void SendLeavingBytes(int out, std::string_view picture, std::string_view giveBack) {
  const timespec stalled = After(LeavingPatience);
  if (SendBy(out, picture, stalled) && SendBy(out, giveBack, stalled)) return;
  // A terminal keeps the picture's colours until the give-back's reset comes: the
  // picture it has not taken is dropped, so that the reset fits, and sent whole again.
  tcflush(out, TCOFLUSH);
  SendBy(out, giveBack, After(GiveBackPatience));
}
