/*
 * Each standard descriptor is either replaced by a fresh description of its terminal or, failing
 * that, made non-blocking itself with its old flags saved. Opening comes first; returning and
 * borrowing again may then alternate, with FoundFlags marking what is still to be put back.
 */
#include "terminal_files.h"

#include <fcntl.h>

#include <climits>

#include "terminal_signals.h"

namespace {

void Borrow(TerminalFiles& files, int standard) {
  const int flags = fcntl(standard, F_GETFL);
  if (flags >= 0 && fcntl(standard, F_SETFL, flags | O_NONBLOCK) == 0)
    files.FoundFlags[standard] = flags;
}

int OwnDescription(TerminalFiles& files, int standard, int access) {
  char name[PATH_MAX];
  if (ttyname_r(standard, name, sizeof name) == 0) {
    const int own = open(name, access | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // A failed open gives -1, which is not watchable either, so it falls through to borrowing.
    if (Watchable(own)) return own;
    if (own >= 0) close(own);  // beyond what the wait can watch: the standard one is
  }
  files.Borrowed[standard] = true;
  Borrow(files, standard);
  return standard;
}

}  // namespace

void OpenTerminalFiles(TerminalFiles& files) {
  files.In = OwnDescription(files, STDIN_FILENO, O_RDONLY);
  files.Out = OwnDescription(files, STDOUT_FILENO, O_WRONLY);
}

void ReturnTerminalFiles(TerminalFiles& files) {
  // Output first: when both share one description, input's flags are the ones found.
  for (int standard = STDOUT_FILENO; standard >= STDIN_FILENO; --standard)
    if (files.FoundFlags[standard] >= 0) {
      fcntl(standard, F_SETFL, files.FoundFlags[standard]);
      files.FoundFlags[standard] = -1;
    }
}

void BorrowTerminalFilesAgain(TerminalFiles& files) {
  // The test for -1 keeps a repeated call from saving the already non-blocking flags as the found
  // ones.
  for (int standard = STDIN_FILENO; standard <= STDOUT_FILENO; ++standard)
    if (files.Borrowed[standard] && files.FoundFlags[standard] < 0) Borrow(files, standard);
}
