#include "terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

SignalNotes Notes;

namespace {

termios CrashModes;  // the modes saved at start
struct ResetBytes {
  char Bytes[64];
  size_t Length;
};
ResetBytes CrashReset[2];               // written by turns ...
volatile sig_atomic_t CrashResetIndex;  // ... and this says which one is complete

constexpr int NotedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH, SIGCONT};
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void TakeNote(int signal) {
  switch (signal) {
    case SIGINT: Notes.Break = 1; break;
    case SIGTSTP: Notes.Suspend = 1; break;
    case SIGWINCH: Notes.Resize = 1; break;
    case SIGCONT: Notes.Resume = 1; break;
    default: Notes.Quit = signal; break;
  }
}

void Unblock(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void OnCrash(int signal) {
  const ResetBytes& reset = CrashReset[CrashResetIndex];
  ssize_t ignored = write(STDOUT_FILENO, reset.Bytes, reset.Length);
  (void)ignored;
  tcsetattr(STDIN_FILENO, TCSANOW, &CrashModes);
  DieOf(signal);
}

}  // namespace

sigset_t InstallSignalHandlers(const termios& saved) {
  CrashModes = saved;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = TakeNote;  // no SA_RESTART: a sleep returns at once
  sigset_t noted;
  sigemptyset(&noted);
  for (int signal : NotedSignals) {
    sigaction(signal, &action, nullptr);
    sigaddset(&noted, signal);
  }
  action.sa_handler = OnCrash;
  action.sa_flags = SA_RESETHAND;
  for (int signal : CrashSignals) sigaction(signal, &action, nullptr);

  sigset_t sleepMask;
  sigprocmask(SIG_BLOCK, &noted, &sleepMask);
  for (int signal : NotedSignals) sigdelset(&sleepMask, signal);
  return sleepMask;
}

void SetCrashReset(const char* bytes, size_t length) {
  const int next = 1 - CrashResetIndex;
  CrashReset[next].Length = std::min(length, sizeof CrashReset[next].Bytes);
  std::memcpy(CrashReset[next].Bytes, bytes, CrashReset[next].Length);
  CrashResetIndex = next;
}

void StopHere() {
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);    // pending while blocked ...
  Unblock(SIGTSTP);  // ... and delivered here: the process stops until continued
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_BLOCK, &set, nullptr);
  sigset_t cont;  // the SIGCONT that woke us is answered here, not as a stranger's
  sigemptyset(&cont);
  sigaddset(&cont, SIGCONT);
  const timespec now{};
  sigtimedwait(&cont, nullptr, &now);
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = TakeNote;
  sigaction(SIGTSTP, &action, nullptr);
}

void DieOf(int signal) {
  ::signal(signal, SIG_DFL);
  raise(signal);
  Unblock(signal);
  _exit(128 + signal);  // only if the signal's default is to go on
}
