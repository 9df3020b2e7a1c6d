#include "terminal_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>

#include "terminal_signals.h"

int TerminalIn = STDIN_FILENO;
int TerminalOut = STDOUT_FILENO;

namespace {

bool Borrowed[2] = {false, false};  // standard input and output are used themselves ...
int FoundFlags[2] = {-1, -1};       // ... and their flags while borrowed, -1 when returned

void Borrow(int standard) {
  const int flags = fcntl(standard, F_GETFL);
  if (flags >= 0 && fcntl(standard, F_SETFL, flags | O_NONBLOCK) == 0) FoundFlags[standard] = flags;
}

int OwnDescription(int standard, int access) {
  char name[PATH_MAX];
  if (ttyname_r(standard, name, sizeof name) == 0) {
    const int own = open(name, access | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (Watchable(own)) return own;
    if (own >= 0) close(own);  // beyond what the wait can watch: the standard one is
  }
  Borrowed[standard] = true;
  Borrow(standard);
  return standard;
}

}  // namespace

void OpenTerminalFiles() {
  TerminalIn = OwnDescription(STDIN_FILENO, O_RDONLY);
  TerminalOut = OwnDescription(STDOUT_FILENO, O_WRONLY);
}

void ReturnTerminalFiles() {
  // Output first: when both share one description, input's flags are the ones found.
  for (int standard = STDOUT_FILENO; standard >= STDIN_FILENO; --standard)
    if (FoundFlags[standard] >= 0) {
      fcntl(standard, F_SETFL, FoundFlags[standard]);
      FoundFlags[standard] = -1;
    }
}

void BorrowTerminalFilesAgain() {
  for (int standard = STDIN_FILENO; standard <= STDOUT_FILENO; ++standard)
    if (Borrowed[standard] && FoundFlags[standard] < 0) Borrow(standard);
}
