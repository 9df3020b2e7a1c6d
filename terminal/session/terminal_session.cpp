/*
 * Moves the terminal into the game's modes and back, with `Taken` telling a way out whether there
 * is anything to undo. Leaving bytes alternate between two slots, so that a signal handler finds a
 * finished set.
 */
#include "terminal_session.h"

#include <algorithm>
#include <cstring>

#include "terminal_modes.h"
#include "terminal_output.h"
#include "terminal_signals.h"

namespace {

// A crash handler gives this session back: a handler reaches only globals.
TerminalSession* CrashSession = nullptr;

void GiveBackAfterCrash() {
  if (CrashSession != nullptr) GiveBackTerminal(*CrashSession);
}

}  // namespace

bool TakeTerminal(TerminalSession& session) {
  if (tcgetattr(STDIN_FILENO, &session.Found) != 0) return false;
  OpenTerminalFiles(session.Files);
  // Set before the handlers go in, since a crash handler finds the session only through this
  // pointer.
  CrashSession = &session;
  InstallSignalHandlers(GiveBackAfterCrash);
  session.Taken = 1;  // from here on a way out has something to put back
  return SetGameModes(session.Files.In, session.Found);
}

void TakeTerminalAgain(TerminalSession& session) {
  BorrowTerminalFilesAgain(session.Files);
  SetGameModes(session.Files.In, session.Found);
  session.Taken = 1;
}

void KeepLeavingBytes(TerminalSession& session, std::string_view bytes) {
  const int next = 1 - session.LeavingIndex;
  LeavingBytes& kept = session.Leaving[next];
  kept.Length = std::min(bytes.size(), sizeof kept.Bytes);
  std::memcpy(kept.Bytes, bytes.data(), kept.Length);
  // Switched only after the copy: a crash during it still reads the old slot whole.
  session.LeavingIndex = next;
}

void GiveBackTerminal(TerminalSession& session, std::string_view lastPicture) {
  if (!session.Taken) return;
  const LeavingBytes& bytes = session.Leaving[session.LeavingIndex];
  SendLeavingBytes(session.Files.Out, lastPicture, {bytes.Bytes, bytes.Length});
  RestoreModes(session.Files.In, session.Found);
  ReturnTerminalFiles(session.Files);
  // Cleared last, so a crash partway through makes the handler give back again.
  session.Taken = 0;
}
