// Decodes what terminals send for keys: plain bytes, ESC sequences (CSI "ESC [",
// SS3 "ESC O", Alt as an ESC prefix), the strings terminals send in replies, and
// UTF-8 characters, which become their code-page-437 codes.
#include "key_decoder.h"

#include <cstdlib>

#include "cp437.h"

namespace {

constexpr uint8_t EscByte = 0x1B;
constexpr uint8_t BelByte = 0x07;
constexpr uint8_t CtrlAtScan = 3;        // Ctrl-@ (a NUL byte) is an extended key on the PC
constexpr uint8_t LongestSequence = 32;  // longer ones are nothing a key sends

// Scan codes of one extended key, alone and with each modifier a PC tells apart.
struct Codes {
  uint8_t Plain, Shift, Ctrl, Alt;
};

// Shift does not change the cursor keys on a PC; it does change the function keys.
constexpr Codes Up{72, 72, 141, 152}, Down{80, 80, 145, 160}, Right{77, 77, 116, 157},
    Left{75, 75, 115, 155}, Home{71, 71, 119, 151}, End{79, 79, 117, 159}, Insert{82, 82, 146, 162},
    Delete{83, 83, 147, 163}, PageUp{73, 73, 132, 153}, PageDown{81, 81, 118, 161},
    BackTab{15, 15, 0, 0};

constexpr Codes Function[12] = {
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},    {62, 87, 97, 107},
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110},   {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
};

// The code for a terminal's modifier parameter (1 none, 2 Shift, 3 Alt, 5 Ctrl; an
// empty one counts as 1). 0 for a key or combination the PC has no code for.
uint8_t Pick(const Codes* key, uint16_t modifier) {
  if (key == nullptr) return 0;
  switch (modifier) {
    case 0:
    case 1: return key->Plain;
    case 2: return key->Shift;
    case 3: return key->Alt;
    case 5: return key->Ctrl;
    default: return 0;
  }
}

// Keys named by the final byte alone, in both CSI and SS3 form. P to S are F1 to F4:
// SS3 plain, CSI when xterm adds a modifier ("ESC [ 1 ; 2 P" is Shift-F1).
const Codes* ByFinal(uint8_t final) {
  switch (final) {
    case 'A': return &Up;
    case 'B': return &Down;
    case 'C': return &Right;
    case 'D': return &Left;
    case 'H': return &Home;
    case 'F': return &End;
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return &Function[final - 'P'];
    default: return nullptr;
  }
}

// Keys sent as "ESC [ number ~"; the numbers skip 16 and 22, as on the VT220.
const Codes* ByNumber(uint16_t number) {
  if (number >= 11 && number <= 15) return &Function[number - 11];
  if (number >= 17 && number <= 21) return &Function[number - 12];
  switch (number) {
    case 1:
    case 7: return &Home;
    case 4:
    case 8: return &End;
    case 2: return &Insert;
    case 3: return &Delete;
    case 5: return &PageUp;
    case 6: return &PageDown;
    case 23: return &Function[10];
    case 24: return &Function[11];
    default: return nullptr;
  }
}

// The PC gives Alt with a key the key's scan code, which runs along each row of the
// keyboard; keys off these rows have none.
uint8_t AltScan(uint8_t byte) {
  struct Row {
    const char* Keys;
    uint8_t First;
  };
  constexpr Row Rows[] = {
      {"1234567890-=", 120}, {"qwertyuiop[]", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  if (byte >= 'A' && byte <= 'Z') byte = static_cast<uint8_t>(byte - 'A' + 'a');
  for (const Row& row : Rows)
    for (uint8_t i = 0; row.Keys[i] != 0; ++i)
      if (static_cast<uint8_t>(row.Keys[i]) == byte) return static_cast<uint8_t>(row.First + i);
  return 0;
}

// ESC ] opens an OSC string, ESC P a DCS, ESC _ an APC and ESC ^ a PM.
bool OpensString(uint8_t byte) { return byte == ']' || byte == 'P' || byte == '_' || byte == '^'; }

}  // namespace

uint64_t KeyDecoder::DelayFromSetting(const char* milliseconds) {
  if (milliseconds == nullptr || *milliseconds < '0' || *milliseconds > '9') return EscapeDelay;
  char* end = nullptr;
  const unsigned long value = std::strtoul(milliseconds, &end, 10);
  if (*end != '\0' || value < 1 || value > 1000) return EscapeDelay;
  return uint64_t{value} * 1000;
}

void KeyDecoder::Feed(const uint8_t* bytes, size_t count, uint64_t now) {
  Expire(now);  // a tail arriving after the delay belongs to no sequence
  for (size_t i = 0; i < count; ++i) Decode(bytes[i]);
  if (count > 0) LastByte = now;
}

void KeyDecoder::Expire(uint64_t now) {
  if (Deadline() != UINT64_MAX && now >= LastByte && now - LastByte >= Patience) Settle();
}

uint64_t KeyDecoder::Deadline() const {
  // A string has no timeout once begun: its tail may come late over a slow link, and
  // it is no key.
  bool timed = Mode != State::Ground && Mode != State::String;
  return timed ? LastByte + Patience : UINT64_MAX;
}

void KeyDecoder::DropPending() {
  if (Mode == State::Escape) Mode = State::Ground;
}

bool KeyDecoder::TakeBreak() {
  bool seen = BreakSeen;
  BreakSeen = false;
  return seen;
}

void KeyDecoder::Emit(uint8_t scan) {
  if (scan != 0) Push({0, scan});
}

void KeyDecoder::Settle() {
  // Esc alone, or Alt with '[', 'O' or a string's opener, looks like the start of a
  // sequence until the silence after it says otherwise; longer remnants are swallowed.
  if (Mode == State::Escape) Push({27, 0});
  if (Mode == State::Csi && Length == 2) Emit(AltScan('['));
  if (Mode == State::Ss3 && Length == 2) Emit(AltScan('o'));
  if (Mode == State::Introducer) Emit(AltScan(Opener));
  if (Mode == State::Utf8) Push({Unknown, 0});  // a character cut short, or a Latin-1 one
  Mode = State::Ground;
}

void KeyDecoder::Decode(uint8_t byte) {
  switch (Mode) {
    case State::Ground: return DecodeGround(byte);
    case State::Escape: return DecodeEscape(byte);
    case State::Csi: return DecodeCsi(byte);
    case State::Ss3: return DecodeSs3(byte);
    case State::CsiBracket: return DecodeBracket(byte);
    case State::Introducer: Mode = State::String; return DecodeString(byte);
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
      Foreign = false;
      return;
    case 0x03: BreakSeen = true; return;  // Ctrl-C is a break, not a key
    case 0x7F: return Push({8, 0});       // most terminals send DEL for Backspace
    case 0x00: return Emit(CtrlAtScan);
    default: return Push({byte, 0});  // Enter, Tab, the Ctrl-letters, Ctrl-\ to Ctrl-_
  }
}

void KeyDecoder::DecodeEscape(uint8_t byte) {
  if (byte == '[' || byte == 'O') {
    Mode = byte == '[' ? State::Csi : State::Ss3;
    Length = 2;
    return;
  }
  if (OpensString(byte)) {
    Mode = State::Introducer;
    Opener = byte;
    Length = 2;
    return;
  }
  if (byte == EscByte) return Push({27, 0});  // the first Esc is a key, the second starts anew
  Mode = State::Ground;
  if (byte == '\\') return;  // ST, the end of a string; Alt-\ has no code here either
  if (byte >= 0x20 && byte <= 0x7E) return Emit(AltScan(byte));
  // Esc then a control key stays two keys; Alt with a non-ASCII key is the character
  // alone.
  if (byte < 0x80) Push({27, 0});
  DecodeGround(byte);
}

bool KeyDecoder::Continue(uint8_t byte) {
  if (byte >= 0x20 && byte <= 0x7E) {
    if (Length < UINT8_MAX) ++Length;
    return true;
  }
  // Keys never put a control or non-ASCII byte inside a sequence: this one was cut
  // short, and the byte is a key of its own.
  Mode = State::Ground;
  DecodeGround(byte);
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
  if (byte < 0x40) return Collect(byte);
  Mode = State::Ground;
  if (Foreign || Length > LongestSequence) return;
  uint16_t modifier = ParamCount >= 2 ? Params[1] : 1;
  if (byte == '~') return Emit(Pick(ByNumber(Params[0]), modifier));
  Emit(Pick(byte == 'Z' ? &BackTab : ByFinal(byte), modifier));
}

void KeyDecoder::DecodeSs3(uint8_t byte) {
  if (!Continue(byte)) return;
  if (byte >= 0x30 && byte <= 0x3F) return Collect(byte);
  Mode = State::Ground;
  if (Foreign || Length > LongestSequence) return;
  // Older xterms put the modifier alone: "ESC O 5 C" is Ctrl-Right.
  uint16_t modifier = ParamCount >= 2 ? Params[1] : ParamCount == 1 ? Params[0] : 1;
  Emit(Pick(ByFinal(byte), modifier));
}

void KeyDecoder::DecodeBracket(uint8_t byte) {
  if (!Continue(byte)) return;
  Mode = State::Ground;
  if (byte >= 'A' && byte <= 'E') Emit(Function[byte - 'A'].Plain);  // the Linux console's
}

void KeyDecoder::DecodeString(uint8_t byte) {
  if (byte == BelByte) {
    Mode = State::Ground;  // the end of an OSC string
    return;
  }
  if (byte >= 0x20 && byte != 0x7F) return;  // the string's text, UTF-8 included
  // ESC (ST, or the start of a key) or a control key that no string holds: the string
  // ends here and the byte counts on its own.
  Mode = State::Ground;
  DecodeGround(byte);
}

void KeyDecoder::StartUtf8(uint8_t lead) {
  // C0 and C1 would be overlong, F5 and up beyond U+10FFFF; E0, ED, F0 and F4 narrow
  // their first continuation to keep out overlong forms and surrogates. A byte that
  // starts no character still came from a key.
  if (lead < 0xC2 || lead > 0xF4) return Push({Unknown, 0});
  Utf8Left = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  Utf8Code = lead & (0x7Fu >> (Utf8Left + 1));
  Utf8Low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  Utf8High = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  Mode = State::Utf8;
}

void KeyDecoder::DecodeUtf8(uint8_t byte) {
  if (byte < Utf8Low || byte > Utf8High) {
    Mode = State::Ground;  // a broken character, then the byte that broke it alone
    Push({Unknown, 0});
    return DecodeGround(byte);
  }
  Utf8Low = 0x80;
  Utf8High = 0xBF;
  Utf8Code = Utf8Code << 6 | (byte & 0x3Fu);
  if (--Utf8Left > 0) return;
  Mode = State::Ground;
  const uint8_t code = UnicodeToCp437(Utf8Code);
  Push({code != 0 ? code : Unknown, 0});
}
