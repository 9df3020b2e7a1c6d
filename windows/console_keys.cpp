#include "console_keys.h"

#include "cp437.h"
#include "pc_key_codes.h"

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

// Shift and Ctrl as a terminal's modifier parameter, which the PC's table reads.
uint16_t Modifier(uint32_t state) {
  return static_cast<uint16_t>(1 + ((state & ShiftHeld) ? 1 : 0) +
                               ((state & (LeftCtrl | RightCtrl)) ? 4 : 0));
}

// The PC's codes of a key without a character, from the terminal's table of them,
// where a key goes by the letter or number a terminal sends for it; null for a key
// that types a character, or that the PC lacks.
const Codes* ExtendedKey(uint16_t virtualKey) {
  switch (virtualKey) {
    case Up: return KeyByFinal('A');
    case Down: return KeyByFinal('B');
    case Right: return KeyByFinal('C');
    case Left: return KeyByFinal('D');
    case Home: return KeyByFinal('H');
    case End: return KeyByFinal('F');
    case Clear: return KeyByFinal('E');  // keypad 5 without Num Lock
    case Insert: return KeyByNumber(2);
    case Delete: return KeyByNumber(3);
    case PageUp: return KeyByNumber(5);
    case PageDown: return KeyByNumber(6);
    default: break;
  }
  if (virtualKey >= F1 && virtualKey <= F12)
    return &FunctionKey(static_cast<uint8_t>(virtualKey - F1));
  return nullptr;
}

uint8_t Cp437Of(char16_t character) {
  if (character < 0x80) return static_cast<uint8_t>(character);
  const uint8_t glyph = UnicodeToCp437(character);
  return glyph != 0 ? glyph : Unknown;
}

ConsoleKeyMeaning Give(Keystroke found, Keystroke& key) {
  if (found == Keystroke{}) return ConsoleKeyMeaning::Nothing;  // no code on a PC
  key = found;
  return ConsoleKeyMeaning::Key;
}

}  // namespace

ConsoleKeyMeaning TranslateKeyEvent(const ConsoleKeyEvent& event, Keystroke& key) {
  if (!event.Down || ModifierOnly(event.VirtualKey)) return ConsoleKeyMeaning::Nothing;
  const uint32_t state = event.ControlState;
  const bool alt = AltHeld(state);
  char16_t character = event.Character;
  // Windows types Esc as 0x1B; wine's console sends the key with no character.
  if (character == 0 && event.VirtualKey == Escape) character = 0x1B;
  if (character == CtrlC && !alt) return ConsoleKeyMeaning::Break;
  if (const Codes* codes = ExtendedKey(event.VirtualKey))
    return Give({0, PickCode(codes, Modifier(state), alt)}, key);
  if (event.VirtualKey == Tab && !alt && Modifier(state) > 1)  // Shift-Tab, Ctrl-Tab
    return Give({0, PickCode(&BackTab(), Modifier(state), false)}, key);
  // Alt with a character key, as the terminal build gives it.
  if (alt && character != 0 && character < 0x80)
    return Give(AltKey(static_cast<uint8_t>(character)), key);
  // Any other key without a character, or with Alt, gives the console's scan code; one
  // without that either (a character pasted through an input method) gives nothing.
  if (character == 0 || alt) return Give({0, static_cast<uint8_t>(event.Scan)}, key);
  return Give({Cp437Of(character), 0}, key);  // a character's scan code is the console's business
}
