#include "terminal_signals.h"

#include <unistd.h>

#include "signal_wait.h"
#include "system_signals.h"

SignalNotes Notes;  // global: the handlers write it

namespace {

void (*CrashGiveBack)() = nullptr;  // global: the crash handler calls it before it dies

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
bool Handled(const SystemSignal& signal) {
  switch (signal.Number) {
    case SIGTSTP:
    case SIGCONT: return true;
#ifdef SIGWINCH
    case SIGWINCH: return true;
#endif
    default: return signal.Default == SignalDefault::Ends;
  }
}

// Whether a signal ignored at start is left so: all but the two that only tell the
// game what became of its terminal.
bool KeepsIgnored(int signal) {
#ifdef SIGWINCH
  if (signal == SIGWINCH) return false;
#endif
  return signal != SIGCONT;
}

void TakeNote(int signal) {
  NoteSignal(signal);
  WakeWait();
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

void NoteSignal(int signal) {
  switch (signal) {
    case SIGINT: Notes.Break = 1; break;
    case SIGTSTP: Notes.Suspend = 1; break;
#ifdef SIGWINCH
    case SIGWINCH: Notes.Resize = 1; break;
#endif
    case SIGCONT: Notes.Resume = 1; break;
    default: Notes.Quit = signal; break;
  }
}

void InstallSignalHandlers(void (*giveBack)()) {
  CrashGiveBack = giveBack;
  struct sigaction action {};
  sigfillset(&action.sa_mask);  // a handler runs alone
  sigset_t noted;
  sigemptyset(&noted);
  SystemSignal signals[MostSignals];
  const size_t count = SystemSignals(signals);
  for (size_t index = 0; index < count; ++index) {
    const int signal = signals[index].Number;
    struct sigaction before {};
    if (!Handled(signals[index]) || sigaction(signal, nullptr, &before) != 0) continue;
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
  sigset_t sleepMask;
  sigprocmask(SIG_BLOCK, &noted, &sleepMask);
  for (size_t index = 0; index < count; ++index)
    if (sigismember(&noted, signals[index].Number) == 1)
      sigdelset(&sleepMask, signals[index].Number);
  PrepareWait(noted, sleepMask);
}

void StopHere() {
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);                 // pending while blocked ...
  SetMask(SIG_UNBLOCK, SIGTSTP);  // ... and delivered here: the process stops until continued
  SetMask(SIG_BLOCK, SIGTSTP);
  DiscardPending(SIGCONT);  // the SIGCONT that woke us is answered here, not as a stranger's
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
