// The browser names a key by its place on a US keyboard, whatever the layout; the PC's
// table in console/ names the extended keys as terminals send them, so each is looked
// up under the name a terminal gives it, and Alt with a key under the key's US
// character, as a terminal sends Alt-x.
#include "browser_keys.h"

#include <array>
#include <cstdint>
#include <utility>

#include "cp437.h"
#include "pc_key_codes.h"

namespace {

constexpr uint8_t UnknownCharacter = '?';  // a character code page 437 does not have

struct Named {
  std::string_view Code;
  const Codes* Key;
};

const Codes* ExtendedKey(std::string_view code) {
  const std::array<Named, 10> keys{{
      {"ArrowUp", KeyByFinal('A')},
      {"ArrowDown", KeyByFinal('B')},
      {"ArrowRight", KeyByFinal('C')},
      {"ArrowLeft", KeyByFinal('D')},
      {"Home", KeyByFinal('H')},
      {"End", KeyByFinal('F')},
      {"Insert", KeyByNumber(2)},
      {"Delete", KeyByNumber(3)},
      {"PageUp", KeyByNumber(5)},
      {"PageDown", KeyByNumber(6)},
  }};
  for (const Named& named : keys)
    if (named.Code == code) return named.Key;
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {  // F1 to F12
    unsigned number = 0;
    for (char digit : code.substr(1)) {
      if (digit < '0' || digit > '9') return nullptr;
      number = number * 10 + static_cast<unsigned>(digit - '0');
    }
    if (number >= 1 && number <= 12) return &FunctionKey(static_cast<uint8_t>(number - 1));
  }
  return nullptr;
}

// The byte a terminal sends for the key at `code` on a US keyboard without Shift, for
// Alt with it; 0 for a key that sends none.
uint8_t UsByte(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<uint8_t>(code[3] - 'A' + 'a');
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return static_cast<uint8_t>(code[5]);
  constexpr std::array<std::pair<std::string_view, char>, 16> keys{{
      {"Minus", '-'},
      {"Equal", '='},
      {"BracketLeft", '['},
      {"BracketRight", ']'},
      {"Semicolon", ';'},
      {"Quote", '\''},
      {"Backquote", '`'},
      {"Backslash", '\\'},
      {"Comma", ','},
      {"Period", '.'},
      {"Slash", '/'},
      {"Space", ' '},
      {"Enter", '\r'},
      {"Backspace", 0x7F},
      {"Tab", '\t'},
      {"Escape", 0x1B},
  }};
  for (const auto& [name, byte] : keys)
    if (name == code) return static_cast<uint8_t>(byte);
  return 0;
}

Keystroke CharacterKey(char32_t character) {
  if (character < 0x80) return {static_cast<uint8_t>(character), 0};
  const uint8_t code = UnicodeToCp437(character);
  return {code != 0 ? code : UnknownCharacter, 0};
}

}  // namespace

bool BrowserKeystroke(const BrowserKey& key, Keystroke& keystroke) {
  if (const Codes* extended = ExtendedKey(key.Code)) {
    // A terminal's modifier parameter: 1, plus 1 for Shift and 4 for Ctrl.
    const uint16_t modifier = static_cast<uint16_t>(1 + (key.Shift ? 1 : 0) + (key.Ctrl ? 4 : 0));
    keystroke = {0, PickCode(extended, modifier, key.Alt)};
    return keystroke.Scan != 0;
  }
  if (key.Code == "Tab" && !key.Alt && (key.Ctrl || key.Shift)) {
    keystroke = {0, key.Ctrl ? BackTab().Ctrl : BackTab().Plain};
    return true;
  }
  if (key.Alt) {
    const uint8_t byte = UsByte(key.Code);
    if (byte == 0) return false;
    keystroke = AltKey(byte);
    return keystroke.Char != 0 || keystroke.Scan != 0;
  }
  if (key.Code == "Escape")
    keystroke = {27, 0};
  else if (key.Code == "Enter" || key.Code == "NumpadEnter")
    keystroke = {13, 0};
  else if (key.Code == "Backspace")
    keystroke = {8, 0};
  else if (key.Code == "Tab")
    keystroke = {9, 0};
  else if (key.Character != 0 && !key.Ctrl)
    keystroke = CharacterKey(key.Character);
  else
    return false;
  return true;
}
