/*
 * Nulls, in its own copy, the moves holding a byte that output processing would change.
 */
#include "translated_moves.h"

#include <cstring>
#include <initializer_list>

Capabilities WithoutTranslatedMoves(Capabilities caps, const termios& output) {
  if ((output.c_oflag & OPOST) == 0) return caps;
  const auto drop = [&](char translated) {
    for (const char** move : {&caps.Cuf1, &caps.Cuf, &caps.Cub1, &caps.Cub, &caps.Cud1, &caps.Cud,
                              &caps.Cuu1, &caps.Cuu, &caps.Hpa, &caps.Vpa, &caps.Cr})
      if (*move != nullptr && std::strchr(*move, translated) != nullptr) *move = nullptr;
  };
  // With ONLCR a Cud1 of "\n" would also return to column 1, while "\033[B" stays usable.
  if (output.c_oflag & (ONLCR | ONLRET)) drop('\n');
  if (output.c_oflag & OCRNL) drop('\r');
  return caps;
}
