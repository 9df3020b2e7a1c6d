// Turn a terminal's bytes into PC keystrokes: fed the bytes with the time they were
// read, put keystrokes into the keyboard as the PC gives them: a character, or 0 and
// a scan code for an extended key (Up 72, Left 75, Right 77, Down 80, F1 59 ...).
// Every key is a keystroke; escape sequences no key sends are swallowed whole, and
// so are the strings terminals send in replies (OSC, DCS, APC, PM). A lone Esc is
// told from the start of a sequence, and a person's Alt-] from the start of a reply,
// by the Esc delay of silence after it. Time is an argument: this unit reads no clock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "keyboard.h"
#include "pc_key_codes.h"

// The strings a terminal's entry gives for the arrow keys (kcuu1, kcud1, kcub1,
// kcuf1), null where it gives none. As in terminfo, a byte 0x80 stands for NUL.
struct EntryArrows {
  const char* Up = nullptr;
  const char* Down = nullptr;
  const char* Left = nullptr;
  const char* Right = nullptr;
};

class KeyDecoder {
 public:
  static constexpr uint64_t DefaultEscapeDelay = 25'000;  // microseconds, unless told otherwise
  static constexpr size_t LongestEntryKey = 8;            // longer entry strings are left out
  static constexpr size_t LongestTyped = 64;  // a string's text beyond this was never typed

  explicit KeyDecoder(uint64_t escapeDelay = DefaultEscapeDelay) : EscapeDelay(escapeDelay) {}

  // The Esc delay in microseconds that a setting in milliseconds asks for, as the
  // ESCDELAY of curses: a whole number from 1 to 1000, else DefaultEscapeDelay.
  static uint64_t DelayFromSetting(const char* milliseconds);

  // Reads the entry's own arrow strings as the arrows, beside the built-in table and
  // before it: on vt52 ESC D is Left, not Alt-D; on adm3a ^H is Left, not Backspace.
  // Left out: strings the table reads as the same arrow (unless another of the
  // entry's strings begins them), a single printable character (a letter is never an
  // arrow), a lone Esc and Esc ']' (the ways out, Esc and Alt-]) and strings longer
  // than LongestEntryKey. Where one key begins another, the longer wins if it comes
  // whole within the Esc delay.
  void UseEntryArrows(const EntryArrows& arrows);

  // Decodes bytes read at `now` (microseconds) that continue what is pending: the
  // caller has found no silence since the last bytes, or has told it to Expire. Puts
  // the keystrokes into `into` (what a full keyboard cannot take is dropped) and notes
  // a Ctrl-C byte there as a Ctrl-Break (a terminal with signals off sends it so).
  void Feed(const uint8_t* bytes, size_t count, uint64_t now, Keyboard& into);
  // Tells it that nothing has arrived up to `now`: settles into `into` whatever has
  // been left incomplete for the Esc delay since its last byte (a sequence, a string,
  // a character, the start of an entry's key).
  void Expire(uint64_t now, Keyboard& into);
  // When Expire would next settle something; UINT64_MAX when nothing is pending.
  uint64_t Deadline() const;

  // Forgets a lone Esc still being told apart, as a flush of the keyboard forgets
  // the keys typed so far; a sequence under way is kept, so that its tail is still
  // swallowed.
  void DropPending();
  // True once after a Ctrl-L byte (0x0C, where the entry's arrows do not take it): the
  // player asks for the screen to be painted afresh. The byte is still a keystroke.
  bool TakeRepaint();

 private:
  struct EntryKey {
    uint8_t Bytes[LongestEntryKey];
    uint8_t Length;
    Keystroke Key;  // the arrow it is
  };

  void Push(Keystroke key) { Into->Push(key); }
  void PushAlt(uint8_t byte);  // Alt with the key that sends an ASCII byte
  void Emit(Keystroke key);    // a key, unless the PC gives nothing for it
  // A key a sequence names, with the modifiers of its parameter, and Alt after ESC ESC.
  Keystroke Named(ModifiedKey press, uint16_t parameter) const;
  void Decode(uint8_t byte);
  void DecodeAfresh(uint8_t byte);  // the byte counts on its own, from the ground state
  void Match(uint8_t byte);         // against the entry's keys
  void ReplayPending();             // the pending bytes begin no entry key after all
  void Settle();                    // what is pending timed out
  void SettleTable();
  void DecodeTable(uint8_t byte);
  void DecodeGround(uint8_t byte);
  void DecodeEscape(uint8_t byte);
  void DecodeAltEscape(uint8_t byte);
  void DecodeCsi(uint8_t byte);
  Keystroke CsiKey(uint8_t final) const;  // the key a CSI sequence ending so sends
  void DecodeSs3(uint8_t byte);
  void DecodeBracket(uint8_t byte);
  void DecodeString(uint8_t byte);
  void DecodeUtf8(uint8_t byte);
  void StartUtf8(uint8_t lead);
  bool Continue(uint8_t byte);  // false when the byte ended the sequence
  void Collect(uint8_t byte);   // a parameter or intermediate byte

  Keyboard* Into = nullptr;   // where the Feed or Expire under way puts its keystrokes
  bool RepaintAsked = false;  // a Ctrl-L came since TakeRepaint last answered

  EntryKey Entry[4] = {};                 // the entry's arrows the table does not read alike
  uint8_t EntryCount = 0;                 // ... in use
  uint8_t Pending[LongestEntryKey] = {};  // bytes that begin an entry's key, the rest to come
  uint8_t PendingCount = 0;               // ... how many
  uint8_t CompleteLength = 0;             // ... of them a complete key that begins a longer one
  Keystroke Complete;                     // ... and that key
  uint8_t Text[LongestTyped] = {};        // the text of a string under way, to replay as keys
  uint8_t TextLength = 0;                 // ... how much of it
  bool TextLost = false;                  // ... more came than Text holds: a reply

  // Decoder state (see key_decoder.cpp).
  enum class State : uint8_t {
    Ground,
    Escape,        // ESC
    AltEscape,     // ESC ESC: Alt-Esc, or Alt before a key's sequence
    StringEscape,  // ESC ending a string's text: ST if a backslash follows
    Csi,
    Ss3,
    CsiBracket,
    String,
    Utf8
  };
  State Mode = State::Ground;
  uint64_t EscapeDelay;     // microseconds of silence that settle a sequence
  uint8_t Opener = 0;       // the byte after ESC that opened a string: ] P _ ^
  uint16_t Params[2] = {};  // first two numeric parameters of a sequence, saturating
  uint8_t ParamCount = 0;   // parameters started so far
  uint8_t Length = 0;       // bytes of the sequence so far, to cut off runaway ones
  bool Foreign = false;     // the sequence has bytes no key sends: swallow it
  bool AltPrefix = false;   // the sequence came after ESC ESC: Alt is held
  uint8_t Utf8Left = 0;     // continuation bytes still expected
  uint8_t Utf8Low = 0x80, Utf8High = 0xBF;  // allowed range of the next continuation
  char32_t Utf8Code = 0;                    // the character so far
  uint64_t LastByteAt = 0;                  // arrival of the last byte of the pending sequence
};
