#include "terminal_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>

int TerminalIn = STDIN_FILENO;
int TerminalOut = STDOUT_FILENO;

namespace {

int BorrowedFlags[2] = {-1, -1};  // flags of standard input and output, when borrowed

int OwnDescription(int standard, int access) {
  char name[PATH_MAX];
  if (ttyname_r(standard, name, sizeof name) == 0) {
    const int own = open(name, access | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (own >= 0) return own;
  }
  const int flags = fcntl(standard, F_GETFL);
  if (flags >= 0 && fcntl(standard, F_SETFL, flags | O_NONBLOCK) == 0)
    BorrowedFlags[standard] = flags;
  return standard;
}

}  // namespace

void OpenTerminalFiles() {
  TerminalIn = OwnDescription(STDIN_FILENO, O_RDONLY);
  TerminalOut = OwnDescription(STDOUT_FILENO, O_WRONLY);
}

void CloseTerminalFiles() {
  // Output first: when both share one description, input's flags are the ones found.
  for (int standard = STDOUT_FILENO; standard >= STDIN_FILENO; --standard)
    if (BorrowedFlags[standard] >= 0) fcntl(standard, F_SETFL, BorrowedFlags[standard]);
}
