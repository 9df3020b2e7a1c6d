// Drives the text screen with windows and writes at arbitrary places and traps when
// the cursor or the active region leaves the screen.
#include <algorithm>
#include <string_view>

#include "fuzz_targets.h"
#include "text_screen.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

void CheckPlaces(const TextScreen& screen) {
  const Region& a = screen.Active;
  Check(a.Left >= 1 && a.Left <= a.Right && a.Right <= ScreenColumns);
  Check(a.Top >= 1 && a.Top <= a.Bottom && a.Bottom <= ScreenRows);
  Check(screen.CursorColumn >= a.Left && screen.CursorColumn <= a.Right);
  Check(screen.CursorRow >= a.Top && screen.CursorRow <= a.Bottom);
}

Window WindowFrom(const uint8_t* bytes) {
  Window window;
  window.Outer = Region{bytes[0], bytes[1], bytes[2], bytes[3]};
  window.Framed = bytes[4] & 1;
  window.Cleared = bytes[4] & 2;
  window.WindowAttr = bytes[5];
  window.HeaderLength = static_cast<uint8_t>(bytes[4] >> 4);
  for (int i = 0; i < window.HeaderLength; ++i) window.Header[i] = 'h';
  return window;
}

}  // namespace

// Each operation is a code byte and its arguments; text runs to the end of the
// operation's length byte.
void FuzzTextScreen(const uint8_t* data, size_t size) {
  TextScreen screen;
  size_t at = 0;
  while (at + 8 <= size) {
    const uint8_t* op = data + at;
    at += 8;
    const size_t length = std::min<size_t>(op[1], size - at);
    const std::string_view text(reinterpret_cast<const char*>(data + at), length);
    switch (op[0] % 5) {
      case 0: {
        WindowHandle handle = 0;
        if (screen.Open(handle, WindowFrom(op + 2))) Check(handle < WindowLimit);
        break;
      }
      case 1: screen.Show(op[2]); break;
      case 2:
        screen.Write(static_cast<int8_t>(op[2]) * 3, static_cast<int8_t>(op[3]), text, op[4]);
        at += length;
        break;
      case 3:
        screen.WriteAtCursor(text);
        at += length;
        break;
      case 4: screen.Fill(screen.Active, op[2]); break;
    }
    CheckPlaces(screen);
  }
}
