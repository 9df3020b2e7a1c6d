// Decodes what terminals send for keys: plain bytes, ESC sequences (CSI "ESC [",
// SS3 "ESC O", Alt as an ESC prefix), the strings terminals send in replies, UTF-8
// characters, which become their code-page-437 codes, and the entry's own arrows.
#include "key_decoder.h"

#include <cstdlib>
#include <cstring>

#include "cp437.h"
#include "pc_key_codes.h"
#include "sequence_keys.h"

namespace {

constexpr uint8_t EscByte = 0x1B;
constexpr uint8_t BelByte = 0x07;
constexpr uint8_t BreakByte = 0x03;      // Ctrl-C
constexpr uint8_t RepaintByte = 0x0C;    // Ctrl-L
constexpr uint8_t LongestSequence = 32;  // longer ones are nothing a key sends

// ESC ] opens an OSC string, ESC P a DCS, ESC _ an APC and ESC ^ a PM.
bool OpensString(uint8_t byte) { return byte == ']' || byte == 'P' || byte == '_' || byte == '^'; }

}  // namespace

uint64_t KeyDecoder::DelayFromSetting(const char* milliseconds) {
  if (milliseconds == nullptr || *milliseconds < '0' || *milliseconds > '9')
    return DefaultEscapeDelay;
  char* end = nullptr;
  const unsigned long value = std::strtoul(milliseconds, &end, 10);
  if (*end != '\0' || value < 1 || value > 1000) return DefaultEscapeDelay;
  return uint64_t{value} * 1000;
}

void KeyDecoder::Feed(const uint8_t* bytes, size_t count, uint64_t now, Keyboard& into) {
  Into = &into;
  for (size_t i = 0; i < count; ++i) Decode(bytes[i]);
  if (count > 0) LastByteAt = now;
  Into = nullptr;
}

void KeyDecoder::Expire(uint64_t now, Keyboard& into) {
  if (Deadline() == UINT64_MAX || now < LastByteAt || now - LastByteAt < EscapeDelay) return;
  Into = &into;
  Settle();
  Into = nullptr;
}

uint64_t KeyDecoder::Deadline() const {
  const bool pending = Mode != State::Ground || PendingCount > 0;
  return pending ? LastByteAt + EscapeDelay : UINT64_MAX;
}

void KeyDecoder::DropPending() {
  if (Mode == State::Escape || Mode == State::AltEscape || Mode == State::StringEscape)
    Mode = State::Ground;
  if (PendingCount == 1 && Pending[0] == EscByte) PendingCount = CompleteLength = 0;
}

bool KeyDecoder::TakeRepaint() {
  const bool asked = RepaintAsked;
  RepaintAsked = false;
  return asked;
}

void KeyDecoder::Emit(Keystroke key) {
  if (key != Keystroke{}) Push(key);
}

Keystroke KeyDecoder::Named(ModifiedKey press, uint16_t parameter) const {
  Modifiers with;
  if (press.Key == PcKey::None || !ModifiersOf(parameter, with)) return {};
  with.Shift = with.Shift || press.With.Shift;
  with.Ctrl = with.Ctrl || press.With.Ctrl;
  with.Alt = with.Alt || press.With.Alt || AltPrefix;
  return PcKeystroke(press.Key, with);
}

void KeyDecoder::PushAlt(uint8_t byte) {
  if (byte == BreakByte) {
    Into->NoteBreak();  // Ctrl-Alt-C is still a break
    return;
  }
  ModifiedKey press = KeyTyping(byte);
  press.With.Alt = true;
  Push(PcKeystroke(press.Key, press.With));
}

void KeyDecoder::Settle() {
  // Settling hands bytes on (pending ones, a string's text) that may begin something
  // again; they came as long ago, so that settles too.
  while (PendingCount > 0 || Mode != State::Ground) {
    if (PendingCount > 0)
      ReplayPending();
    else
      SettleTable();
  }
}

void KeyDecoder::SettleTable() {
  // Esc alone, or Alt with '[', 'O' or a string's opener, looks like the start of a
  // sequence until the silence after it says otherwise; longer remnants are swallowed.
  const State mode = Mode;
  Mode = State::Ground;
  switch (mode) {
    case State::Escape:
    case State::StringEscape: return Push(EscKeystroke);
    case State::AltEscape:  // Esc pressed twice: both count, so a second press still quits
      Push(EscKeystroke);
      return Push(EscKeystroke);
    case State::Csi:
    case State::Ss3:
      if (Length != 2) return;
      if (AltPrefix) Push(EscKeystroke);
      return PushAlt(mode == State::Csi ? '[' : 'O');
    case State::String: {
      // No reply ended: the opener was Alt with its key, and the text was typed.
      if (TextLost) return;
      PushAlt(Opener);
      uint8_t text[LongestTyped];
      const uint8_t length = TextLength;
      std::memcpy(text, Text, length);
      for (uint8_t i = 0; i < length; ++i) Decode(text[i]);
      return;
    }
    case State::Utf8: return Push({Cp437Fallback, 0});  // a character cut short, or a Latin-1 one
    case State::Ground:
    case State::CsiBracket: return;
  }
}

void KeyDecoder::Decode(uint8_t byte) {
  if (Mode == State::Ground && EntryCount > 0) return Match(byte);
  DecodeTable(byte);
}

void KeyDecoder::DecodeAfresh(uint8_t byte) {
  Mode = State::Ground;
  Decode(byte);
}

void KeyDecoder::DecodeTable(uint8_t byte) {
  switch (Mode) {
    case State::Ground: return DecodeGround(byte);
    case State::Escape: return DecodeEscape(byte);
    case State::AltEscape: return DecodeAltEscape(byte);
    case State::StringEscape:
      if (byte == '\\') {
        Mode = State::Ground;  // ST, the end of the string
        return;
      }
      return DecodeEscape(byte);
    case State::Csi: return DecodeCsi(byte);
    case State::Ss3: return DecodeSs3(byte);
    case State::CsiBracket: return DecodeBracket(byte);
    case State::String: return DecodeString(byte);
    case State::Utf8: return DecodeUtf8(byte);
  }
}

void KeyDecoder::DecodeGround(uint8_t byte) {
  if (byte >= 0x20 && byte <= 0x7E) return Push({byte, 0});
  if (byte >= 0x80) return StartUtf8(byte);
  switch (byte) {
    case EscByte:
      Mode = State::Escape;
      Length = 1;
      Params[0] = Params[1] = 0;
      ParamCount = 0;
      Foreign = AltPrefix = false;
      return;
    case BreakByte: Into->NoteBreak(); return;  // Ctrl-C is a break, not a key
    case RepaintByte: RepaintAsked = true; return Push({byte, 0});
    case 0x7F: return Push({8, 0});  // most terminals send DEL for Backspace
    case 0x00: return Emit(PcKeystroke(CharacterKey('2'), {.Ctrl = true}));  // Ctrl-@
    default: return Push({byte, 0});  // Enter, Tab, the Ctrl-letters, Ctrl-\ to Ctrl-_
  }
}

void KeyDecoder::DecodeEscape(uint8_t byte) {
  Length = 2;
  switch (byte) {
    case '[': Mode = State::Csi; return;
    case 'O': Mode = State::Ss3; return;
    case EscByte: Mode = State::AltEscape; return;
    default: break;
  }
  if (OpensString(byte)) {
    Mode = State::String;
    Opener = byte;
    TextLength = 0;
    TextLost = false;
    return;
  }
  Mode = State::Ground;
  if (byte < 0x80) return PushAlt(byte);  // a control key too: Alt-Enter is no Esc
  DecodeAfresh(byte);                     // Alt with a non-ASCII key is the character alone
}

void KeyDecoder::DecodeAltEscape(uint8_t byte) {
  // Alt with a key that sends a sequence puts an ESC before it: rxvt's Alt-Up is
  // ESC ESC [ A. Before anything else the first ESC was the Esc key, and the second
  // begins anew: Esc pressed twice in a hurry quits as surely as once.
  if (byte == '[' || byte == 'O') {
    Mode = byte == '[' ? State::Csi : State::Ss3;
    AltPrefix = true;
    return;
  }
  Push(EscKeystroke);
  DecodeAfresh(EscByte);
  Decode(byte);
}

bool KeyDecoder::Continue(uint8_t byte) {
  if (byte >= 0x20 && byte <= 0x7E) {
    if (Length < UINT8_MAX) ++Length;
    return true;
  }
  // Keys never put a control or non-ASCII byte inside a sequence: this one was cut
  // short, and the byte is a key of its own.
  DecodeAfresh(byte);
  return false;
}

void KeyDecoder::Collect(uint8_t byte) {
  if (byte >= '0' && byte <= '9') {
    if (ParamCount == 0) ParamCount = 1;
    if (ParamCount > 2) return;
    uint16_t& param = Params[ParamCount - 1];
    uint32_t value = param * 10u + static_cast<uint32_t>(byte - '0');
    param = value > UINT16_MAX ? UINT16_MAX : static_cast<uint16_t>(value);
  } else if (byte == ';') {
    if (ParamCount == 0) ParamCount = 1;  // an empty first parameter
    if (ParamCount < UINT8_MAX) ++ParamCount;
  } else {
    Foreign = true;  // private markers, sub-parameters and intermediates: no key's
  }
}

void KeyDecoder::DecodeCsi(uint8_t byte) {
  if (!Continue(byte)) return;
  if (byte == '[' && Length == 3) {
    Mode = State::CsiBracket;
    return;
  }
  // rxvt ends a numbered key with Shift held in '$', which elsewhere only comes
  // before the final byte of a longer sequence.
  const bool shiftEnd = byte == '$' && ParamCount == 1 && !Foreign;
  if (byte < 0x40 && !shiftEnd) return Collect(byte);
  Mode = State::Ground;
  if (Foreign || Length > LongestSequence) return;
  Emit(CsiKey(byte));
}

Keystroke KeyDecoder::CsiKey(uint8_t final) const {
  const uint16_t modifier = ParamCount >= 2 ? Params[1] : NoModifier;
  const ModifiedKey numbered = KeyByNumber(Params[0]);
  switch (final) {
    case '~': return Named(numbered, modifier);
    // rxvt's numbered keys with Shift, Ctrl, and both
    case '$': return Named(numbered, ShiftModifier);
    case '^': return Named(numbered, CtrlModifier);
    case '@': return Named(numbered, CtrlShiftModifier);
    case 'Z': return Named({PcKey::Tab, {.Shift = true}}, modifier);  // Shift-Tab
    default: break;
  }
  if (final >= 'a' && final <= 'd')  // rxvt's Shift-arrows
    return Named({KeyByFinal(static_cast<uint8_t>(final - 'a' + 'A')), {}}, ShiftModifier);
  return Named({KeyByFinal(final), {}}, modifier);
}

void KeyDecoder::DecodeSs3(uint8_t byte) {
  if (!Continue(byte)) return;
  if (byte >= 0x30 && byte <= 0x3F) return Collect(byte);
  Mode = State::Ground;
  if (Foreign || Length > LongestSequence) return;
  if (byte >= 'a' && byte <= 'd')  // rxvt's Ctrl-arrows
    return Emit(Named({KeyByFinal(static_cast<uint8_t>(byte - 'a' + 'A')), {}}, CtrlModifier));
  // Older xterms put the modifier alone: "ESC O 5 C" is Ctrl-Right.
  uint16_t modifier = ParamCount >= 2 ? Params[1] : ParamCount == 1 ? Params[0] : NoModifier;
  Emit(Named({KeyByFinal(byte), {}}, modifier));
}

void KeyDecoder::DecodeBracket(uint8_t byte) {
  if (!Continue(byte)) return;
  Mode = State::Ground;
  // The Linux console's F1 to F5.
  if (byte >= 'A' && byte <= 'E')
    Emit(Named({FunctionKey(static_cast<uint8_t>(byte - 'A')), {}}, NoModifier));
}

void KeyDecoder::DecodeString(uint8_t byte) {
  if (byte >= 0x20 && byte != 0x7F) {  // the string's text, UTF-8 included
    if (TextLength < LongestTyped)
      Text[TextLength++] = byte;
    else
      TextLost = true;
    return;
  }
  Mode = State::Ground;
  if (TextLength == 0) {
    // Every reply has text: the opener was Alt with its key, and the byte is a key.
    PushAlt(Opener);
    return DecodeAfresh(byte);
  }
  if (byte == BelByte) return;  // the end of an OSC string
  if (byte == EscByte) {
    Mode = State::StringEscape;  // ST, or the start of a key
    return;
  }
  DecodeAfresh(byte);  // a control key, which no string holds, cuts it short
}

void KeyDecoder::StartUtf8(uint8_t lead) {
  // C0 and C1 would be overlong, F5 and up beyond U+10FFFF; E0, ED, F0 and F4 narrow
  // their first continuation to keep out overlong forms and surrogates. A byte that
  // starts no character still came from a key.
  if (lead < 0xC2 || lead > 0xF4) return Push({Cp437Fallback, 0});
  Utf8Left = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  Utf8Code = lead & (0x7Fu >> (Utf8Left + 1));
  Utf8Low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  Utf8High = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  Mode = State::Utf8;
}

void KeyDecoder::DecodeUtf8(uint8_t byte) {
  if (byte < Utf8Low || byte > Utf8High) {
    Push({Cp437Fallback, 0});  // a broken character, then the byte that broke it alone
    return DecodeAfresh(byte);
  }
  Utf8Low = 0x80;
  Utf8High = 0xBF;
  Utf8Code = Utf8Code << 6 | (byte & 0x3Fu);
  if (--Utf8Left > 0) return;
  Mode = State::Ground;
  Push({TypedCp437(Utf8Code), 0});
}
