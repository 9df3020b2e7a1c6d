#include "console_keys.h"

#include "cp437.h"
#include "pc_key_codes.h"

namespace {

using namespace ConsoleKeyCodes;

constexpr char16_t CtrlC = 0x03;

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

// The modifiers of a key event as the PC tells them apart.
Modifiers HeldWith(uint32_t state) {
  return {.Shift = (state & ShiftHeld) != 0,
          .Ctrl = (state & (LeftCtrl | RightCtrl)) != 0,
          .Alt = AltHeld(state)};
}

// The PC's name of a key that types no character; None for a key that types one, or
// that the PC lacks.
PcKey ExtendedKey(uint16_t virtualKey) {
  switch (virtualKey) {
    case Up: return PcKey::Up;
    case Down: return PcKey::Down;
    case Right: return PcKey::Right;
    case Left: return PcKey::Left;
    case Home: return PcKey::Home;
    case End: return PcKey::End;
    case Clear: return PcKey::Centre;  // keypad 5 without Num Lock
    case Insert: return PcKey::Insert;
    case Delete: return PcKey::Delete;
    case PageUp: return PcKey::PageUp;
    case PageDown: return PcKey::PageDown;
    default: break;
  }
  if (virtualKey >= F1 && virtualKey <= F12)
    return FunctionKey(static_cast<uint8_t>(virtualKey - F1));
  return PcKey::None;
}

ConsoleKeyMeaning Give(Keystroke found, Keystroke& key) {
  if (found == Keystroke{}) return ConsoleKeyMeaning::Nothing;  // no code on a PC
  key = found;
  return ConsoleKeyMeaning::Key;
}

}  // namespace

ConsoleKeyMeaning TranslateKeyEvent(const ConsoleKeyEvent& event, Keystroke& key) {
  if (!event.Down || ModifierOnly(event.VirtualKey)) return ConsoleKeyMeaning::Nothing;
  const Modifiers held = HeldWith(event.ControlState);
  char16_t character = event.Character;
  // Windows types Esc as 0x1B; wine's console sends the key with no character.
  if (character == 0 && event.VirtualKey == Escape) character = 0x1B;
  if (character == CtrlC && !held.Alt) return ConsoleKeyMeaning::Break;
  if (const PcKey extended = ExtendedKey(event.VirtualKey); extended != PcKey::None)
    return Give(PcKeystroke(extended, held), key);
  if (event.VirtualKey == Tab && !held.Alt && (held.Shift || held.Ctrl))  // Shift-Tab, Ctrl-Tab
    return Give(PcKeystroke(PcKey::Tab, held), key);
  // Alt with a character key: the key that types the character, as the terminal
  // build finds it.
  if (held.Alt && character != 0 && character < 0x80) {
    const ModifiedKey typed = KeyTyping(static_cast<uint8_t>(character));
    return Give(PcKeystroke(typed.Key, {.Alt = true}), key);
  }
  // Any other key without a character, or with Alt, gives the console's scan code; one
  // without that either (a character pasted through an input method) gives nothing.
  if (character == 0 || held.Alt) return Give({0, static_cast<uint8_t>(event.Scan)}, key);
  return Give({TypedCp437(character), 0},
              key);  // a character's scan code is the console's business
}
