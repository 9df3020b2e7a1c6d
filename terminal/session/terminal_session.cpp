#include "terminal_session.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "terminal_files.h"
#include "terminal_modes.h"
#include "terminal_output.h"
#include "terminal_signals.h"

namespace {

termios Found{};                  // the modes at start
volatile sig_atomic_t Taken = 0;  // the terminal is in the game's modes and hands

struct GiveBackBytes {
  char Bytes[GiveBackCapacity];
  size_t Length;
};
GiveBackBytes Kept[2];                // written by turns ...
volatile sig_atomic_t KeptIndex = 0;  // ... and this says which one is complete

void GiveBackAfterCrash() { GiveBackTerminal(); }

}  // namespace

bool TakeTerminal() {
  if (tcgetattr(STDIN_FILENO, &Found) != 0) return false;
  OpenTerminalFiles();
  InstallSignalHandlers(GiveBackAfterCrash);
  Taken = 1;  // from here on a way out has something to put back
  return SetGameModes(TerminalIn, Found);
}

void TakeTerminalAgain() {
  BorrowTerminalFilesAgain();
  SetGameModes(TerminalIn, Found);
  Taken = 1;
}

void SetGiveBack(std::string_view bytes) {
  const int next = 1 - KeptIndex;
  Kept[next].Length = std::min(bytes.size(), sizeof Kept[next].Bytes);
  std::memcpy(Kept[next].Bytes, bytes.data(), Kept[next].Length);
  KeptIndex = next;
}

void GiveBackTerminal(std::string_view lastPicture) {
  if (!Taken) return;
  const GiveBackBytes& bytes = Kept[KeptIndex];
  SendLeavingBytes(lastPicture, {bytes.Bytes, bytes.Length});
  RestoreModes(TerminalIn, Found);
  ReturnTerminalFiles();
  Taken = 0;
}
