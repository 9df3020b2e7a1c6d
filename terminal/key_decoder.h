// Terminal input to PC keystrokes. Fed the bytes a terminal sends, with the time they
// arrived; hands out keystrokes as the PC keyboard gives them: a character, or 0 and
// a scan code for an extended key (Up 72, Left 75, Right 77, Down 80, F1 59 ...).
// Every escape sequence and every terminal string (OSC, DCS, APC, PM) is decoded or
// swallowed whole; a lone Esc is told from the start of a sequence by the Esc delay
// of silence after it. Time is an argument: this unit reads no clock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "keyboard.h"

class KeyDecoder {
 public:
  static constexpr uint64_t EscapeDelay = 25'000;         // microseconds, unless told otherwise
  static constexpr size_t Capacity = Keyboard::Capacity;  // decoded keystrokes kept at most
  static constexpr uint8_t Unknown = '?';                 // a character code page 437 does not have

  explicit KeyDecoder(uint64_t escapeDelay = EscapeDelay) : Patience(escapeDelay) {}

  // The Esc delay in microseconds that a setting in milliseconds asks for, as the
  // ESCDELAY of curses: a whole number from 1 to 1000, else EscapeDelay.
  static uint64_t DelayFromSetting(const char* milliseconds);

  // Decodes bytes that arrived at `now` (microseconds); keystrokes beyond Capacity
  // are dropped, as a full keyboard buffer drops them.
  void Feed(const uint8_t* bytes, size_t count, uint64_t now);
  // Settles a sequence or character left incomplete for the Esc delay since its
  // last byte.
  void Expire(uint64_t now);
  // When Expire would next settle something; UINT64_MAX when nothing is pending.
  uint64_t Deadline() const;

  bool Empty() const { return Decoded.Empty(); }
  bool Pop(Keystroke& key) { return Decoded.Pop(key); }
  // Forgets a lone Esc still being told apart, as a flush of the keyboard forgets
  // the keys typed so far; a sequence under way is kept, so that its tail is still
  // swallowed.
  void DropPending();
  // True once per Ctrl-C byte seen (a terminal with signals off sends it as a byte).
  bool TakeBreak();

 private:
  void Push(Keystroke key) { Decoded.Push(key); }
  void Decode(uint8_t byte);
  void Settle();  // the pending sequence timed out
  void DecodeGround(uint8_t byte);
  void DecodeEscape(uint8_t byte);
  void DecodeCsi(uint8_t byte);
  void DecodeSs3(uint8_t byte);
  void DecodeBracket(uint8_t byte);
  void DecodeString(uint8_t byte);
  void DecodeUtf8(uint8_t byte);
  void StartUtf8(uint8_t lead);
  bool Continue(uint8_t byte);  // false when the byte ended the sequence
  void Collect(uint8_t byte);   // a parameter or intermediate byte
  void Emit(uint8_t scan);      // an extended key, unless scan is 0

  Keyboard Decoded;  // keystrokes decoded and not yet handed on
  bool BreakSeen = false;

  // Decoder state (see key_decoder.cpp).
  enum class State : uint8_t { Ground, Escape, Csi, Ss3, CsiBracket, Introducer, String, Utf8 };
  State Mode = State::Ground;
  uint64_t Patience;        // microseconds of silence that settle a sequence
  uint8_t Opener = 0;       // the byte after ESC that may open a string: ] P _ ^
  uint16_t Params[2] = {};  // first two numeric parameters of a sequence, saturating
  uint8_t ParamCount = 0;   // parameters started so far
  uint8_t Length = 0;       // bytes of the sequence so far, to cut off runaway ones
  bool Foreign = false;     // the sequence has bytes no key sends: swallow it
  uint8_t Utf8Left = 0;     // continuation bytes still expected
  uint8_t Utf8Low = 0x80, Utf8High = 0xBF;  // allowed range of the next continuation
  char32_t Utf8Code = 0;                    // the character so far
  uint64_t LastByte = 0;                    // arrival of the last byte of the pending sequence
};
