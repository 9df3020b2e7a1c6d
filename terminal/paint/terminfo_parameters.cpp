#include "terminfo_parameters.h"

#include <curses.h>
#include <term.h>

const char* FilledIn(const char* capability, int first, int second) {
#ifdef TRIVEL_HAVE_TIPARM
  return tiparm(capability, first, second, 0, 0, 0, 0, 0, 0, 0);
#else
  // tparm takes longs, nine of them where it is not variadic (NetBSD, X/Open), and
  // where it is declared with char* it still only reads the string.
  return tparm(const_cast<char*>(capability), static_cast<long>(first), static_cast<long>(second),
               0L, 0L, 0L, 0L, 0L, 0L, 0L);
#endif
}
