// The PC keyboard's codes: what its BIOS gives for each key with the modifiers held,
// and the key a US keyboard types each ASCII byte with.
#include "pc_key_codes.h"

#include <gtest/gtest.h>

namespace {

// The designators follow the order Shift, Ctrl, Alt in which the struct declares them, as C++
// requires; a modifier not named is not held.
constexpr Modifiers None{}, Shift{.Shift = true}, Ctrl{.Ctrl = true}, Alt{.Alt = true},
    CtrlShift{.Shift = true, .Ctrl = true}, AltCtrl{.Ctrl = true, .Alt = true},
    AltShift{.Shift = true, .Alt = true};

// One key press and what it must give. A character has its byte in Char and 0 in Scan, an extended
// key has 0 in Char and its code in Scan, and an empty Stroke means that the press gives nothing.
struct StrokeCase {
  const char* What;
  PcKey Key;
  Modifiers With;
  Keystroke Stroke;
};

// Where modifiers are held together, Alt wins over Ctrl and Ctrl over Shift, so Ctrl-Alt-a gives
// the same {0, 30} as Alt-a. F1 to F10 run in blocks of ten codes: plain from 59, Shift from 84,
// Ctrl from 94, Alt from 104. FunctionKey counts from 0, so FunctionKey(4) is F5 and with Alt
// gives 104 + 4 = 108. F11 and F12 lie outside these blocks, with codes from 133 on.
const StrokeCase Strokes[] = {
    {"Up", PcKey::Up, None, {0, 72}},
    {"Shift-Up is Up", PcKey::Up, Shift, {0, 72}},
    {"Ctrl-Up", PcKey::Up, Ctrl, {0, 141}},
    {"Alt-Up", PcKey::Up, Alt, {0, 152}},
    {"Ctrl-Left", PcKey::Left, Ctrl, {0, 115}},
    {"Ctrl-Shift-Left is Ctrl-Left", PcKey::Left, CtrlShift, {0, 115}},
    {"Ctrl-Alt-Right is Alt-Right", PcKey::Right, AltCtrl, {0, 157}},
    {"Down", PcKey::Down, None, {0, 80}},
    {"Home", PcKey::Home, None, {0, 71}},
    {"Ctrl-End", PcKey::End, Ctrl, {0, 117}},
    {"Alt-Insert", PcKey::Insert, Alt, {0, 162}},
    {"Ctrl-Delete", PcKey::Delete, Ctrl, {0, 147}},
    {"Ctrl-Page Up", PcKey::PageUp, Ctrl, {0, 132}},
    {"Alt-Page Down", PcKey::PageDown, Alt, {0, 161}},
    {"the keypad centre", PcKey::Centre, None, {0, 76}},
    {"Ctrl with the keypad centre", PcKey::Centre, Ctrl, {0, 143}},
    {"F1", PcKey::F1, None, {0, 59}},
    {"Shift-F1", PcKey::F1, Shift, {0, 84}},
    {"Ctrl-F10", PcKey::F10, Ctrl, {0, 103}},
    {"Alt-F10", PcKey::F10, Alt, {0, 113}},
    {"F11", PcKey::F11, None, {0, 133}},
    {"Shift-F12", PcKey::F12, Shift, {0, 136}},
    {"Alt-Shift-F5 is Alt-F5", FunctionKey(4), AltShift, {0, 108}},
    {"Tab", PcKey::Tab, None, {'\t', 0}},
    {"Shift-Tab", PcKey::Tab, Shift, {0, 15}},
    {"Ctrl-Tab", PcKey::Tab, Ctrl, {0, 148}},
    {"Alt-Tab", PcKey::Tab, Alt, {0, 165}},
    {"Esc", PcKey::Esc, None, {27, 0}},
    {"Alt-Esc, which no game key is", PcKey::Esc, Alt, {0, 1}},
    {"Backspace", PcKey::Backspace, None, {8, 0}},
    {"Ctrl-Backspace", PcKey::Backspace, Ctrl, {127, 0}},
    {"Alt-Backspace", PcKey::Backspace, Alt, {0, 14}},
    {"Enter", PcKey::Enter, None, {13, 0}},
    {"Ctrl-Enter", PcKey::Enter, Ctrl, {10, 0}},
    {"Alt-Enter", PcKey::Enter, Alt, {0, 28}},
    {"Space", PcKey::Space, None, {32, 0}},
    {"Alt-Space is a plain space", PcKey::Space, Alt, {32, 0}},
    {"a", CharacterKey('a'), None, {'a', 0}},
    {"Shift-a", CharacterKey('a'), Shift, {'A', 0}},
    {"Ctrl-a", CharacterKey('a'), Ctrl, {1, 0}},
    {"Alt-a", CharacterKey('a'), Alt, {0, 30}},
    {"Ctrl-Alt-a is Alt-a", CharacterKey('a'), AltCtrl, {0, 30}},
    {"Shift-1", CharacterKey('1'), Shift, {'!', 0}},
    {"Alt-1", CharacterKey('1'), Alt, {0, 120}},
    {"Alt-=", CharacterKey('='), Alt, {0, 131}},
    {"Alt-] has the scan code of ], which ends play", CharacterKey(']'), Alt, {0, 27}},
    {"Alt-`", CharacterKey('`'), Alt, {0, 41}},
    {"Alt-\\", CharacterKey('\\'), Alt, {0, 43}},
    {"Alt-/", CharacterKey('/'), Alt, {0, 53}},
    {"Ctrl-2, the NUL character, is an extended key", CharacterKey('2'), Ctrl, {0, 3}},
    {"Ctrl-6", CharacterKey('6'), Ctrl, {0x1E, 0}},
    {"Ctrl--", CharacterKey('-'), Ctrl, {0x1F, 0}},
    {"Ctrl-[ types Esc's code", CharacterKey('['), Ctrl, {0x1B, 0}},
    {"Ctrl-1 gives nothing", CharacterKey('1'), Ctrl, {}},
    {"Shift-'", CharacterKey('\''), Shift, {'"', 0}},
    {"a capital is no key of its own", CharacterKey('A'), None, {}},
    {"no key", PcKey::None, Alt, {}},
    {"a number no key has", static_cast<PcKey>(0x05), None, {}},
    {"beyond F12", static_cast<PcKey>(static_cast<uint8_t>(PcKey::F12) + 1), None, {}},
};

// The two halves are compared apart, so a failure tells whether the character or the scan code is
// wrong, and the trace names the case.
TEST(PcKeyCodes, EachKeyWithItsModifiersGivesThePcKeystroke) {
  for (const StrokeCase& test : Strokes) {
    SCOPED_TRACE(test.What);
    const Keystroke stroke = PcKeystroke(test.Key, test.With);
    EXPECT_EQ(stroke.Char, test.Stroke.Char);
    EXPECT_EQ(stroke.Scan, test.Stroke.Scan);
  }
}

// The opposite direction to StrokeCase: from a byte to the press that types it.
struct TypingCase {
  uint8_t Byte;
  PcKey Key;
  Modifiers With;
};

// Where several presses give one byte, the table fixes which is chosen: 0x1B is Esc and not
// Ctrl-[, while 0x0A is Ctrl-j and not Ctrl-Enter. Both 0x08 and 0x7F come from a plain Backspace.
// Bytes from 0x80 up are not ASCII and get PcKey::None with no modifiers.
const TypingCase Typings[] = {
    {'a', CharacterKey('a'), None},   {'A', CharacterKey('a'), Shift},
    {'!', CharacterKey('1'), Shift},  {'~', CharacterKey('`'), Shift},
    {'"', CharacterKey('\''), Shift}, {0x01, CharacterKey('a'), Ctrl},
    {0x0A, CharacterKey('j'), Ctrl},  {0x00, CharacterKey('2'), Ctrl},
    {0x1C, CharacterKey('\\'), Ctrl}, {0x1E, CharacterKey('6'), Ctrl},
    {0x1F, CharacterKey('-'), Ctrl},  {'\b', PcKey::Backspace, None},
    {0x7F, PcKey::Backspace, None},   {'\t', PcKey::Tab, None},
    {'\r', PcKey::Enter, None},       {0x1B, PcKey::Esc, None},
    {' ', PcKey::Space, None},        {0x80, PcKey::None, None},
    {0xE9, PcKey::None, None},
};

TEST(PcKeyCodes, EachAsciiByteIsTypedByAKeyOfAUsKeyboard) {
  for (const TypingCase& test : Typings) {
    // The braces turn the byte into an int, so the trace prints its number and not a raw
    // character.
    SCOPED_TRACE(testing::Message() << "byte " << int{test.Byte});
    const ModifiedKey press = KeyTyping(test.Byte);
    EXPECT_EQ(press.Key, test.Key);
    EXPECT_EQ(press.With.Shift, test.With.Shift);
    EXPECT_EQ(press.With.Ctrl, test.With.Ctrl);
    EXPECT_EQ(press.With.Alt, test.With.Alt);
  }
}

// Ties the two mappings together: KeyTyping picks a press, and PcKeystroke must turn that press
// back into the same byte. For 0x0A the press is Ctrl-j, which gives {10, 0}. A change to one
// mapping alone shows up here even for bytes that the tables above leave out.
TEST(PcKeyCodes, TheKeyThatTypesAByteGivesThatByteBack) {
  // Both ends of ASCII are left out because they do not come back: 0x00 is typed with Ctrl-2,
  // which gives the extended key {0, 3}, and 0x7F with a plain Backspace, which gives 8.
  for (int byte = 0x01; byte <= 0x7E; ++byte) {
    SCOPED_TRACE(testing::Message() << "byte " << byte);
    const ModifiedKey press = KeyTyping(static_cast<uint8_t>(byte));
    EXPECT_EQ(PcKeystroke(press.Key, press.With), (Keystroke{static_cast<uint8_t>(byte), 0}));
  }
}

}  // namespace
