#include "terminfo_parameters.h"

#include <curses.h>
#include <term.h>

#include <cstring>

const char* FilledIn(const char* capability, int first, int second) {
#ifdef TRIVEL_HAVE_TIPARM
  return tiparm(capability, first, second, 0, 0, 0, 0, 0, 0, 0);
#else
  // Give tparm longs, nine of them where it is not variadic (NetBSD, X/Open); where
  // it is declared with char* it still only reads the string.
  return tparm(const_cast<char*>(capability), static_cast<long>(first), static_cast<long>(second),
               0L, 0L, 0L, 0L, 0L, 0L, 0L);
#endif
}

bool TakesOnlyNumbers(const char* capability) {
  if (capability == nullptr) return true;
  for (const char* at = std::strchr(capability, '%'); at != nullptr && at[1] != '\0';
       at = std::strchr(at, '%')) {
    ++at;
    // Skip a constant ('c' or {n}): it may hold any character, a % or an s among them.
    if (*at == '\'') {
      at = at[1] != '\0' && at[2] == '\'' ? at + 3 : at + 1;
      continue;
    }
    if (*at == '{') {
      const char* end = std::strchr(at, '}');
      at = end != nullptr ? end + 1 : at + 1;
      continue;
    }
    if (*at == 'l') return false;  // the length of a string
    // Read a printf conversion, %[[:]flags][width[.precision]][doxXs]; %% and the
    // other codes are one character.
    const char* conversion = at;
    if (*conversion == ':') ++conversion;
    conversion += std::strspn(conversion, "-+# ");
    conversion += std::strspn(conversion, "0123456789.");
    if (*conversion == 's') return false;
    at = conversion == at ? at + 1 : conversion;
  }
  return true;
}

bool HoldsParameterCodes(const char* capability) {
  if (capability == nullptr) return false;
  for (const char* at = std::strchr(capability, '%'); at != nullptr && at[1] != '\0';
       at = std::strchr(at + 2, '%'))
    if (at[1] != '%') return true;
  return false;
}
