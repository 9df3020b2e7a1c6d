#include "terminal_signals.h"

#include <unistd.h>

SignalNotes Notes;

namespace {

void (*CrashGiveBack)() = nullptr;  // what a crash does before it dies
sigset_t SleepMask;                 // the signal mask inside WaitOnTerminal
sigset_t NotedSignals;              // the signals a note is taken of, blocked

// Faults of the program itself: they cannot wait for a note to be read.
bool IsCrash(int signal) {
  switch (signal) {
    case SIGSEGV:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGABRT:
    case SIGTRAP:
    case SIGSYS: return true;
    default: return false;
  }
}

// The signals the program needs whatever their default, and those whose default
// is to end it. Stopping and ignoring defaults (SIGTTOU, SIGCHLD ...) stay as they are.
bool Handled(int signal) {
  switch (signal) {
    case SIGTSTP:
    case SIGWINCH:
    case SIGCONT: return true;
    case SIGKILL:
    case SIGSTOP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGCHLD:
    case SIGURG: return false;
    default: return true;
  }
}

// Whether a signal ignored at start is left so: all but the two that only tell the
// game what became of its terminal.
bool KeepsIgnored(int signal) { return signal != SIGWINCH && signal != SIGCONT; }

void TakeNote(int signal) {
  switch (signal) {
    case SIGINT: Notes.Break = 1; break;
    case SIGTSTP: Notes.Suspend = 1; break;
    case SIGWINCH: Notes.Resize = 1; break;
    case SIGCONT: Notes.Resume = 1; break;
    default: Notes.Quit = signal; break;
  }
}

void SetMask(int how, int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(how, &set, nullptr);
}

void OnCrash(int signal) {
  CrashGiveBack();
  DieOf(signal);
}

void NoteWith(int signal, struct sigaction& action) {
  action.sa_handler = TakeNote;  // no SA_RESTART: a wait returns at once
  action.sa_flags = 0;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallSignalHandlers(void (*giveBack)()) {
  CrashGiveBack = giveBack;
  struct sigaction action {};
  sigfillset(&action.sa_mask);  // a handler runs alone
  sigset_t& noted = NotedSignals;
  sigemptyset(&noted);
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction before {};
    if (!Handled(signal) || sigaction(signal, nullptr, &before) != 0) continue;
    if (before.sa_handler == SIG_IGN && KeepsIgnored(signal)) continue;
    if (IsCrash(signal)) {
      action.sa_handler = OnCrash;
      action.sa_flags = static_cast<int>(SA_RESETHAND);  // an unsigned constant for an int field
      sigaction(signal, &action, nullptr);
    } else {
      NoteWith(signal, action);
      sigaddset(&noted, signal);
    }
  }
  sigprocmask(SIG_BLOCK, &noted, &SleepMask);
  for (int signal = 1; signal < NSIG; ++signal)
    if (sigismember(&noted, signal) == 1) sigdelset(&SleepMask, signal);
}

int WaitOnTerminal(pollfd* fds, nfds_t count, const timespec* timeout) {
  return ppoll(fds, count, timeout, &SleepMask);
}

void TakePendingSignals() {
  const timespec now{};
  for (int signal; (signal = sigtimedwait(&NotedSignals, nullptr, &now)) > 0;) TakeNote(signal);
}

void StopHere() {
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);                 // pending while blocked ...
  SetMask(SIG_UNBLOCK, SIGTSTP);  // ... and delivered here: the process stops until continued
  SetMask(SIG_BLOCK, SIGTSTP);
  sigset_t cont;  // the SIGCONT that woke us is answered here, not as a stranger's
  sigemptyset(&cont);
  sigaddset(&cont, SIGCONT);
  const timespec now{};
  sigtimedwait(&cont, nullptr, &now);
  struct sigaction action {};
  sigfillset(&action.sa_mask);
  NoteWith(SIGTSTP, action);
}

void DieOf(int signal) {
  ::signal(signal, SIG_DFL);
  raise(signal);
  SetMask(SIG_UNBLOCK, signal);
  _exit(128 + signal);  // only if the signal's default is to go on
}
