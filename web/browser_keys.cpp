// The browser names a key by its place on a US keyboard, whatever the layout: the
// PC's table names its keys the same way. A character typed without Ctrl or Alt is the
// layout's own, as a PC with that layout's driver would type it.
#include "browser_keys.h"

#include <array>
#include <cstdint>
#include <utility>

#include "cp437.h"
#include "pc_key_codes.h"

namespace {

// The key at `code`: the PC's name for it, None for a key the PC has not.
PcKey KeyAt(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return CharacterKey(static_cast<char>(code[3] - 'A' + 'a'));
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return CharacterKey(code[5]);
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {  // F1 to F12
    unsigned number = 0;
    for (const char digit : code.substr(1)) {
      if (digit < '0' || digit > '9') return PcKey::None;
      number = number * 10 + static_cast<unsigned>(digit - '0');
    }
    return number >= 1 && number <= 12 ? FunctionKey(static_cast<uint8_t>(number - 1))
                                       : PcKey::None;
  }
  constexpr std::array<std::pair<std::string_view, PcKey>, 28> keys{{
      {"ArrowUp", PcKey::Up},
      {"ArrowDown", PcKey::Down},
      {"ArrowLeft", PcKey::Left},
      {"ArrowRight", PcKey::Right},
      {"Home", PcKey::Home},
      {"End", PcKey::End},
      {"Insert", PcKey::Insert},
      {"Delete", PcKey::Delete},
      {"PageUp", PcKey::PageUp},
      {"PageDown", PcKey::PageDown},
      {"Clear", PcKey::Centre},  // keypad 5 without Num Lock, by its key name
      {"Backspace", PcKey::Backspace},
      {"Tab", PcKey::Tab},
      {"Enter", PcKey::Enter},
      {"NumpadEnter", PcKey::Enter},
      {"Escape", PcKey::Esc},
      {"Space", PcKey::Space},
      {"Minus", CharacterKey('-')},
      {"Equal", CharacterKey('=')},
      {"BracketLeft", CharacterKey('[')},
      {"BracketRight", CharacterKey(']')},
      {"Semicolon", CharacterKey(';')},
      {"Quote", CharacterKey('\'')},
      {"Backquote", CharacterKey('`')},
      {"Backslash", CharacterKey('\\')},
      {"Comma", CharacterKey(',')},
      {"Period", CharacterKey('.')},
      {"Slash", CharacterKey('/')},
  }};
  for (const auto& [name, key] : keys)
    if (name == code) return key;
  return PcKey::None;
}

}  // namespace

bool BrowserKeystroke(const BrowserKey& key, Keystroke& keystroke) {
  if (key.Character != 0 && !key.Ctrl && !key.Alt) {
    keystroke = {TypedCp437(key.Character), 0};
    return true;
  }
  const PcKey pcKey = KeyAt(key.Code);
  if (pcKey == PcKey::None) return false;
  keystroke = PcKeystroke(pcKey, Modifiers{.Shift = key.Shift, .Ctrl = key.Ctrl, .Alt = key.Alt});
  return !(keystroke == Keystroke{});
}
