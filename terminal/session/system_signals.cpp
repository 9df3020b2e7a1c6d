#include "system_signals.h"

#include <csignal>

namespace {

// Where the kernel is Linux, SIGIO (SIGPOLL) and SIGPWR end a program, as POSIX has
// SIGPOLL do; the BSDs and macOS ignore SIGIO, and NetBSD SIGPWR.
#ifdef __linux__
constexpr SignalDefault LinuxEnds = SignalDefault::Ends;
#else
constexpr SignalDefault LinuxEnds = SignalDefault::Ignored;
#endif

constexpr SystemSignal Named[] = {
    {SIGHUP, SignalDefault::Ends},
    {SIGINT, SignalDefault::Ends},
    {SIGQUIT, SignalDefault::Ends},
    {SIGILL, SignalDefault::Ends},
    {SIGTRAP, SignalDefault::Ends},
    {SIGABRT, SignalDefault::Ends},
    {SIGBUS, SignalDefault::Ends},
    {SIGFPE, SignalDefault::Ends},
    {SIGUSR1, SignalDefault::Ends},
    {SIGSEGV, SignalDefault::Ends},
    {SIGUSR2, SignalDefault::Ends},
    {SIGPIPE, SignalDefault::Ends},
    {SIGALRM, SignalDefault::Ends},
    {SIGTERM, SignalDefault::Ends},
    {SIGXCPU, SignalDefault::Ends},
    {SIGXFSZ, SignalDefault::Ends},
    {SIGVTALRM, SignalDefault::Ends},
    {SIGPROF, SignalDefault::Ends},
    {SIGSYS, SignalDefault::Ends},
    {SIGCHLD, SignalDefault::Ignored},
    {SIGURG, SignalDefault::Ignored},
    {SIGCONT, SignalDefault::Continues},
    {SIGTSTP, SignalDefault::Stops},
    {SIGTTIN, SignalDefault::Stops},
    {SIGTTOU, SignalDefault::Stops},
#ifdef SIGWINCH
    {SIGWINCH, SignalDefault::Ignored},
#endif
#ifdef SIGIO
    {SIGIO, LinuxEnds},
#elif defined(SIGPOLL)
    {SIGPOLL, LinuxEnds},
#endif
#ifdef SIGPWR
    {SIGPWR, LinuxEnds},
#endif
#if defined(SIGINFO) && (!defined(SIGPWR) || SIGINFO != SIGPWR)
    {SIGINFO, SignalDefault::Ignored},  // Ctrl-T on the BSDs and macOS
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, SignalDefault::Ends},
#endif
#ifdef SIGEMT
    {SIGEMT, SignalDefault::Ends},
#endif
};

}  // namespace

size_t SystemSignals(SystemSignal* signals) {
  size_t count = 0;
  for (const SystemSignal& named : Named) signals[count++] = named;
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  // The C library's range: on glibc SIGRTMIN comes after the two it reserves.
  for (int signal = SIGRTMIN; signal <= SIGRTMAX && count < MostSignals; ++signal)
    signals[count++] = {signal, SignalDefault::Ends};
#endif
  return count;
}
