#include "console_keys.h"

#include "cp437.h"

namespace {

using namespace ConsoleKeyCodes;

constexpr char16_t CtrlC = 0x03;
constexpr uint8_t Unknown = '?';  // a character code page 437 does not have

// Keys that only change what other keys type: the PC's keyboard buffer never sees them.
bool ModifierOnly(uint16_t virtualKey) {
  switch (virtualKey) {
    case Shift:
    case Control:
    case Menu:
    case Capital:
    case NumLock:
    case ScrollLock:
    case LeftWin:
    case RightWin: return true;
    default: return false;
  }
}

// Alt held as Alt, not as the AltGr of a layout (which the console reports as
// right Alt together with left Ctrl) typing a character of its own.
bool AltHeld(uint32_t state) {
  if (state & LeftAlt) return true;
  return (state & RightAlt) && !(state & LeftCtrl);
}

uint8_t Cp437Of(char16_t character) {
  if (character < 0x80) return static_cast<uint8_t>(character);
  const uint8_t glyph = UnicodeToCp437(character);
  return glyph != 0 ? glyph : Unknown;
}

}  // namespace

ConsoleKeyMeaning TranslateKeyEvent(const ConsoleKeyEvent& event, Keystroke& key) {
  if (!event.Down || ModifierOnly(event.VirtualKey)) return ConsoleKeyMeaning::Nothing;
  const uint8_t scan = static_cast<uint8_t>(event.Scan);
  char16_t character = event.Character;
  // Windows types Esc as 0x1B; wine's console sends the key with no character.
  if (character == 0 && event.VirtualKey == Escape) character = 0x1B;
  if (character == CtrlC && !AltHeld(event.ControlState)) return ConsoleKeyMeaning::Break;
  if (character == 0 || AltHeld(event.ControlState)) {
    // An extended key gives its scan code alone; one without (a character pasted
    // through an input method) gives nothing.
    if (scan == 0) return ConsoleKeyMeaning::Nothing;
    key = Keystroke{0, scan};
    return ConsoleKeyMeaning::Key;
  }
  key = Keystroke{Cp437Of(character), 0};  // a character's scan code is the console's own business
  return ConsoleKeyMeaning::Key;
}
