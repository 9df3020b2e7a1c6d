// The signals this system has that a program may catch, each with what it does to
// a program that leaves it alone. Only the signals the system names and its
// real-time range (SIGRTMIN to SIGRTMAX) are listed: never one the C library keeps
// for itself (glibc's 32 and 33, FreeBSD's SIGTHR and SIGLIBRT).
#pragma once

#include <cstddef>

enum class SignalDefault : unsigned char {
  Ends,       // the program dies of it (with a core or not)
  Stops,      // SIGTSTP, SIGTTIN, SIGTTOU
  Continues,  // SIGCONT
  Ignored,    // SIGCHLD, SIGURG, SIGWINCH; SIGINFO, SIGIO and SIGPWR where the system ignores them
};

struct SystemSignal {
  int Number;
  SignalDefault Default;
};

// The most SystemSignals returns: the named signals and FreeBSD's 62 real-time ones.
constexpr size_t MostSignals = 160;

// Fills `signals` (room for MostSignals) and returns how many there are.
size_t SystemSignals(SystemSignal* signals);
