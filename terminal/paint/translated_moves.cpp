#include "translated_moves.h"

#include <cstring>
#include <initializer_list>

Capabilities WithoutTranslatedMoves(Capabilities caps, const termios& output) {
  if ((output.c_oflag & OPOST) == 0) return caps;
  const auto drop = [&](char translated) {
    for (const char** move :
         {&caps.Right, &caps.RightBy, &caps.Left, &caps.LeftBy, &caps.Down, &caps.DownBy, &caps.Up,
          &caps.UpBy, &caps.ToColumn, &caps.ToRow, &caps.Return})
      if (*move != nullptr && std::strchr(*move, translated) != nullptr) *move = nullptr;
  };
  if (output.c_oflag & (ONLCR | ONLRET)) drop('\n');
  if (output.c_oflag & OCRNL) drop('\r');
  return caps;
}
