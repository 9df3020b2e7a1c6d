// The terminal's key decoder fed what terminals send, with arrival times.
#include "key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cp437.h"

namespace {

// Stands both for "no Expire call" in a case and for the deadline of a decoder with nothing
// pending. The second use is compared with what Deadline() returns, so the value must stay the one
// the decoder reports.
constexpr uint64_t Never = UINT64_MAX;
constexpr uint64_t Start = 1'000'000;  // first arrival, so that no time is 0

// A keystroke has either a character or a scan code: Key('x') is {120, 0}, while Ext(72), the Up
// arrow, is {0, 72}. A letter H, also 72, therefore differs from Up.
constexpr Keystroke Key(uint8_t c) { return {c, 0}; }
constexpr Keystroke Ext(uint8_t scan) { return {0, scan}; }
// Expected for a character that code page 437 lacks, and for bytes that form no valid UTF-8. Taken
// from the constant, so the cases follow it if it changes.
constexpr Keystroke Unknown = Key(Cp437Fallback);

// Bytes are written in octal ("\033", "\003") where a letter follows, since a hex
// escape would swallow it.
using Chunk = std::pair<uint64_t, std::string>;  // arrival after Start, bytes

// One row of the table: bytes with their arrival times, an optional last moment of silence, and
// the state expected afterwards. All times count from Start, not from the chunk before. Rows fill
// the fields by position, so a new field belongs at the end with a default, as Entry has.
struct Case {
  const char* Name;
  std::vector<Chunk> Chunks;
  uint64_t ExpireAt;  // after Start, or Never for no Expire call
  std::vector<Keystroke> Keys;
  uint64_t Deadline;  // after Start, or Never
  bool Break;
  EntryArrows Entry = {};  // the arrow keys' strings of the terminal's entry
};

// The decoder and the keyboard it decodes into, as a device holds them.
struct Decoding {
  // The table's times rest on this default being 25,000 microseconds: an Esc that arrives at 0 is
  // expected to be pending at 24,999 and settled at 25,000. Changing the default means reworking
  // those rows.
  explicit Decoding(uint64_t delay = KeyDecoder::DefaultEscapeDelay) : Decoder(delay) {}
  void UseEntryArrows(const EntryArrows& arrows) { Decoder.UseEntryArrows(arrows); }
  // The decoder holds just the bytes it cannot yet tell apart. Keys that the passing of time
  // settles go into the Keyboard handed in here, behind those already waiting.
  void Expire(uint64_t now) { Decoder.Expire(now, Keys); }
  uint64_t Deadline() const { return Decoder.Deadline(); }
  void DropPending() { Decoder.DropPending(); }
  bool Pop(Keystroke& key) { return Keys.Pop(key); }
  bool Empty() const { return Keys.Empty(); }
  // The break is kept by the Keyboard, apart from its queue of keys, whereas a repaint request is
  // asked of the decoder itself.
  bool TakeBreak() { return Keys.TakeBreak(); }

  KeyDecoder Decoder;
  Keyboard Keys;
};

// Each chunk arrives after silence since the one before: what was pending by then
// settles first.
void FeedAll(Decoding& keyboard, const std::vector<Chunk>& chunks) {
  for (const auto& [at, bytes] : chunks) {
    // Expiring before feeding is what makes a gap count. With Esc at 0 and "[A" at 25,000, this
    // call settles the Esc first, and '[' and 'A' become plain keys. Fed without it, the three
    // bytes could still join into an Up arrow. At 24,999 the Esc would still be pending and they
    // should join.
    keyboard.Expire(Start + at);
    // The length comes from the string, not from a terminator, so a NUL byte inside a chunk
    // reaches the decoder. Rows with a NUL therefore build their string with an explicit length.
    // An empty chunk feeds nothing and must not put off a pending deadline.
    keyboard.Decoder.Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), Start + at,
                          keyboard.Keys);
  }
}

// Lists are compared as text so that a failed expectation prints both in numbers. Up followed by
// 'x' reads "{0,72} {120,0} "; to_string is what turns the 8-bit fields into digits instead of
// characters. An empty list gives an empty string.
std::string Describe(const std::vector<Keystroke>& keys) {
  std::string text;
  for (Keystroke key : keys)
    text.append("{")
        .append(std::to_string(key.Char))
        .append(",")
        .append(std::to_string(key.Scan))
        .append("} ");
  return text;
}

// Takes the keys oldest first and leaves the queue empty, so a second call shows just what was
// decoded in between. Bytes still pending in the decoder are not touched.
std::vector<Keystroke> PopAll(Decoding& keyboard) {
  std::vector<Keystroke> keys;
  for (Keystroke key; keyboard.Pop(key);) keys.push_back(key);
  return keys;
}

// What a flush of the keyboard does to the decoder: the keys decoded are taken, and a
// lone Esc still being told apart is forgotten.
void Flush(Decoding& keyboard) {
  PopAll(keyboard);
  // Emptying the queue does not reach an Esc that the decoder still holds; without this call it
  // would turn up as a key after the flush or join the next bytes. A longer sequence under way is
  // meant to survive, since its remaining bytes would otherwise arrive as typed characters.
  keyboard.DropPending();
}

// Arrow strings as entries give them (Up, Down, Left, Right).
const EntryArrows Vt52{"\033A", "\033B", "\033D", "\033C"};
// These four bytes are ordinary control keys elsewhere: without this entry "\b" is Backspace and
// "\n" is character 10. With it they are Left and Down, and the byte 0x7F still gives Backspace.
const EntryArrows Adm3a{"\013", "\n", "\b", "\014"};
// Terminfo writes a NUL as 0x80; some strings start with a control byte or even a
// printable one; "ESC [ D" is the table's own Left.
const EntryArrows Odd{"\x80H", "\036PB", "\033[D", "~\014"};
// A single printable character must stay a letter, or typing would move the piece. The rule is
// about the whole string, not its first byte: Odd's Right, "~\014", also starts with a printable
// character and is accepted.
const EntryArrows Letters{"k", "j", "h", "l"};
// Entries that would take the ways out (Esc, Alt-]) for an arrow, and one whose Left
// begins its Right.
const EntryArrows EscLeft{nullptr, nullptr, "\033", nullptr};
// The same two bytes also open a terminal's OSC string, so the decoder has to wait in any case.
// After the delay the expected key is Alt-], scan code 27, and not Left.
const EntryArrows AltBracketLeft{nullptr, nullptr, "\033]", nullptr};
// "\033O" alone cannot be decided at once. A 'C' 20 ms later makes it Right; a 'C' after 30 ms
// comes too late and gives Left and then 'C'; an 'x' fits neither string and gives Left and 'x'
// without any wait.
const EntryArrows LeftBeginsRight{nullptr, nullptr, "\033O", "\033OC"};

const std::string Padding26(26, '0');  // leading zeros bring a CSI to 32 bytes
// Two bytes of "\033[", 27 zeros and the four of "1;5C" make 33, one more than the decoder takes.
// The sequence must still be followed to its final 'C': if it were given up earlier, its tail
// would come out as keys before the 'w'.
const std::string Padding27(27, '0');

// The padding strings and entries must stay defined above this table, since objects in one file
// are initialised in order and the rows copy them. In a modified key the second number is one more
// than the sum of Shift 1, Alt 2 and Ctrl 4. So "\033[1;5C" is Ctrl-Right, 116. In "\033[1;6D", 6
// - 1 = 5 is Ctrl with Shift; Ctrl wins and the key is Ctrl-Left, 115. In "\033[1;4D", 4 - 1 = 3
// is Alt with Shift, which gives Alt-Left, 155.
const Case Cases[] = {
    {"arrows, normal mode",
     {{0, "\033[A\033[B\033[C\033[D"}},
     Never,
     {Ext(72), Ext(80), Ext(77), Ext(75)},
     Never,
     false},
    {"arrows and Home/End, application mode",
     {{0, "\033OA\033OB\033OC\033OD\033OH\033OF"}},
     Never,
     {Ext(72), Ext(80), Ext(77), Ext(75), Ext(71), Ext(79)},
     Never,
     false},
    {"lone Esc after the delay, an empty read between",
     {{0, "\033"}, {20'000, ""}},
     25'000,
     {EscKeystroke},
     Never,
     false},
    {"lone Esc not yet settled", {{0, "\033"}}, 24'999, {}, 25'000, false},
    {"Alt with keys of each row",
     {{0, "\033x\033Q\0331\0330\033-\033=\033p\033m"}},
     Never,
     {Ext(45), Ext(16), Ext(120), Ext(129), Ext(130), Ext(131), Ext(25), Ext(50)},
     Never,
     false},
    {"Alt with punctuation, shifted keys as the keys themselves",
     {{0, "\033;\033'\033`\033\\\033,\033.\033/\033:\033\"\033~\033|\033<\033>\033?"}},
     Never,
     {Ext(39), Ext(40), Ext(41), Ext(43), Ext(51), Ext(52), Ext(53), Ext(39), Ext(40), Ext(41),
      Ext(43), Ext(51), Ext(52), Ext(53)},
     Never,
     false},
    {"Alt with shifted digits and brackets",
     {{0, "\033!\033@\033#\033^\033)\033_\033+\033{\033}"}},
     Never,
     {Ext(120), Ext(121), Ext(122), Ext(125), Ext(129), Ext(130), Ext(131), Ext(26), Ext(27)},
     Never,
     false},
    // The PC gives Alt-Space as character 32 (with scan code 57): a space to NextKey.
    {"Alt-Space is a space", {{0, "\033 k"}}, Never, {Key(' '), Key('k')}, Never, false},
    {"Alt with Backspace, Enter and Tab",
     {{0, "\033\177\033\b\033\r\033\t"}},
     Never,
     {Ext(14), Ext(14), Ext(28), Ext(165)},
     Never,
     false},
    // The PC looks at Alt before Ctrl: Ctrl-Alt-A gives the code of Alt-A.
    {"Alt with Ctrl-letters and Ctrl-punctuation",
     {{0, std::string("\033\001\033\n\033\032\033\034\033\035\033\036\033\037\033\0", 16)}},
     Never,
     {Ext(30), Ext(36), Ext(44), Ext(43), Ext(27), Ext(125), Ext(130), Ext(121)},
     Never,
     false},
    {"Alt with Ctrl-C is a break", {{0, "\033\003x"}}, Never, {Key('x')}, Never, true},
    {"Alt with a non-ASCII key is the character alone",
     {{0, "\033\xc3\xa9q"}},
     Never,
     {Key(0x82), Key('q')},
     Never,
     false},
    {"letters are never arrows",
     {{0, "HKMPhkmp"}},
     Never,
     {Key('H'), Key('K'), Key('M'), Key('P'), Key('h'), Key('k'), Key('m'), Key('p')},
     Never,
     false},
    {"control bytes, Ctrl-@ as an extended key",
     {{0, std::string("\r\t\b\177\001\032\034\035\036\037\n\0", 12)}},
     Never,
     {Key(13), Key(9), Key(8), Key(8), Key(1), Key(26), Key(28), Key(29), Key(30), Key(31), Key(10),
      Ext(3)},
     Never,
     false},
    {"Ctrl-C is a break, not a key", {{0, "a\003b"}}, Never, {Key('a'), Key('b')}, Never, true},
    {"modified arrows",
     {{0, "\033[1;5C\033[1;2D\033[1;3B\033[;5D\033[1;5;9C"}},
     Never,
     {Ext(116), Ext(75), Ext(160), Ext(115), Ext(116)},
     Never,
     false},
    // The PC looks at Alt, then Ctrl, then Shift, and has no Meta, Super or locks: a
    // combination counts as the first of them it holds.
    {"combinations the PC has no code for",
     {{0, "\033[1;6D\033[1;4D\033[1;6A\033[1;8C\033[1;7B\033[1;9D\033[1;13C\033[1;16A"}},
     Never,
     {Ext(115), Ext(155), Ext(141), Ext(157), Ext(160), Ext(75), Ext(116), Ext(152)},
     Never,
     false},
    {"modifiers in SS3 form",
     {{0, "\033O5C\033O2P\033O1;3H"}},
     Never,
     {Ext(116), Ext(84), Ext(151)},
     Never,
     false},
    {"F1-F4 in SS3 and CSI forms",
     {{0, "\033OP\033OQ\033OR\033OS\033[11~\033[14~\033[1;2P"}},
     Never,
     {Ext(59), Ext(60), Ext(61), Ext(62), Ext(59), Ext(62), Ext(84)},
     Never,
     false},
    {"F5-F12",
     {{0, "\033[15~\033[17~\033[18~\033[19~\033[20~\033[21~\033[23~\033[24~"}},
     Never,
     {Ext(63), Ext(64), Ext(65), Ext(66), Ext(67), Ext(68), Ext(133), Ext(134)},
     Never,
     false},
    {"modified F keys",
     {{0, "\033[15;2~\033[21;5~\033[23;3~\033[24;2~"}},
     Never,
     {Ext(88), Ext(103), Ext(139), Ext(136)},
     Never,
     false},
    {"F keys with combinations the PC has no code for",
     {{0, "\033[13;6~\033[1;6P\033[15;4~\033[24;6~\033[1;7Q\033[13;8~\033[15;10~"}},
     Never,
     {Ext(96), Ext(94), Ext(108), Ext(138), Ext(105), Ext(106), Ext(88)},
     Never,
     false},
    {"Linux console F1-F5",
     {{0, "\033[[A\033[[B\033[[C\033[[D\033[[E"}},
     Never,
     {Ext(59), Ext(60), Ext(61), Ext(62), Ext(63)},
     Never,
     false},
    {"editing keys",
     {{0, "\033[1~\033[7~\033[H\033[4~\033[8~\033[F\033[5~\033[6~\033[2~\033[3~"}},
     Never,
     {Ext(71), Ext(71), Ext(71), Ext(79), Ext(79), Ext(79), Ext(73), Ext(81), Ext(82), Ext(83)},
     Never,
     false},
    {"modified editing keys",
     {{0, "\033[3;5~\033[5;3~\033[6;5~\033[2;2~\033[1;5H"}},
     Never,
     {Ext(147), Ext(153), Ext(118), Ext(82), Ext(119)},
     Never,
     false},
    {"rxvt's Shift- and Ctrl-arrows",
     {{0, "\033[a\033[b\033[c\033[d\033Oa\033Ob\033Oc\033Od\033\033[d"}},
     Never,
     {Ext(72), Ext(80), Ext(77), Ext(75), Ext(141), Ext(145), Ext(116), Ext(115), Ext(155)},
     Never,
     false},
    {"rxvt's editing keys with Shift, Ctrl, and both",
     {{0, "\033[2$\033[3^\033[5@\033[7$\033[8^"}},
     Never,
     {Ext(82), Ext(147), Ext(132), Ext(71), Ext(117)},
     Never,
     false},
    {"F13 to F20 as Shift-F3 to Shift-F10, with Ctrl as well",
     {{0, "\033[25~\033[26~\033[28~\033[29~\033[31~\033[34~\033[25^\033[34@"}},
     Never,
     {Ext(86), Ext(87), Ext(88), Ext(89), Ext(90), Ext(93), Ext(96), Ext(103)},
     Never,
     false},
    {"keypad 5 without Num Lock",
     {{0, "\033[E\033OE\033[G\033[1;5E"}},
     Never,
     {Ext(76), Ext(76), Ext(76), Ext(143)},
     Never,
     false},
    {"replies with a key's final byte, and modifiers no key sends, are no keys",
     {{0, "\033[24;80R\033[1;17A\033[4;2$y\033[5$x"}},
     Never,
     {Ext(73), Key('x')},
     Never,
     false},
    {"Shift-Tab, with Ctrl or Alt as well",
     {{0, "\033[Z\033[1;6Z\033[1;4Z\033[1;2Z"}},
     Never,
     {Ext(15), Ext(148), Ext(165), Ext(15)},
     Never,
     false},
    {"unknown CSI and SS3 swallowed",
     {{0, "\033[99~\033[~\033[5n\033[?1h\033[1 q\033Ox\033OMz"}},
     Never,
     {Key('z')},
     Never,
     false},
    {"mouse and focus reports swallowed",
     {{0, "\033[<0;12;5M\033[<0;12;5m\033[I\033[Oy"}},
     Never,
     {Key('y')},
     Never,
     false},
    {"numbers saturate instead of wrapping",
     {{0, "\033[65541~\033[1;65541C\033[99999999999A"}},
     Never,
     {Ext(72)},
     Never,
     false},
    {"a 32-byte CSI decodes", {{0, "\033[" + Padding26 + "1;5C"}}, Never, {Ext(116)}, Never, false},
    {"a 33-byte CSI is swallowed whole",
     {{0, "\033[" + Padding27 + "1;5Cw"}},
     Never,
     {Key('w')},
     Never,
     false},
    {"split within the delay",
     {{0, "\033["}, {10'000, "A"}, {20'000, "\033"}, {44'999, "[1;5C"}},
     Never,
     {Ext(72), Ext(116)},
     Never,
     false},
    {"split beyond the delay",
     {{0, "\033"}, {25'000, "[A"}},
     Never,
     {EscKeystroke, Key('['), Key('A')},
     Never,
     false},
    {"Alt-[ and Alt-O after the delay",
     {{0, "\033["}, {30'000, "\033O"}},
     55'000,
     {Ext(26), Ext(24)},
     Never,
     false},
    {"longer remnants expire silently",
     {{0, "\033[1;"}, {30'000, "\033O5"}, {60'000, "\033[["}},
     85'000,
     {},
     Never,
     false},
    {"remnant pending", {{0, "\033[1;"}}, 10'000, {}, 25'000, false},
    {"Alt as an Esc before a key's sequence; Esc twice is two Escs",
     {{0, "\033\033[A\033\033OD\033\033[5~\033\033[[A\033\033[1;5C\033\033"}},
     25'000,
     {Ext(152), Ext(155), Ext(153), Ext(104), Ext(157), EscKeystroke, EscKeystroke},
     Never,
     false},
    {"Esc twice before a key that sends no sequence",
     {{0, "\033\033x\033\033\033"}},
     25'000,
     {EscKeystroke, Ext(45), EscKeystroke, EscKeystroke, EscKeystroke},
     Never,
     false},
    {"Esc twice, Alt then a cut-short sequence",
     {{0, "\033\033["}},
     25'000,
     {EscKeystroke, Ext(26)},
     Never,
     false},
    {"Esc twice not yet settled", {{0, "\033\033"}}, 24'999, {}, 25'000, false},
    {"CSI cut short",
     {{0, "\033[1;\033[B\033[1\rx\033O\033[D"}},
     Never,
     {Ext(80), Key(13), Key('x'), Ext(75)},
     Never,
     false},
    {"invalid UTF-8 gives an unknown character a byte",
     {{0,
       "\x80"
       "a\xc0"
       "a\xc1\xbf"
       "a\xf5"
       "a\xff"
       "a\xe0\x80"
       "a\xed\xa0"
       "a\xf0\x80"
       "a"
       "\xf4\x90"
       "a\xe2\x82"
       "a\xc3\033[A"}},
     Never,
     {Unknown, Key('a'), Unknown, Key('a'), Unknown,  Unknown, Key('a'), Unknown,  Key('a'),
      Unknown, Key('a'), Unknown, Unknown,  Key('a'), Unknown, Unknown,  Key('a'), Unknown,
      Unknown, Key('a'), Unknown, Unknown,  Key('a'), Unknown, Key('a'), Unknown,  Ext(72)},
     Never,
     false},
    {"UTF-8 characters give their code-page-437 codes",
     {{0, "\xc3\xa9\xc3\xbc\xc2\xa3\xc3\xb1\xe2\x96\x88\xcf\x80\xc2\xa0"}},
     Never,
     {Key(0x82), Key(0x81), Key(0x9C), Key(0xA4), Key(0xDB), Key(0xE3), Key(0xFF)},
     Never,
     false},
    {"characters code page 437 has not, or shows only for control codes",
     {{0,
       "\xe2\x82\xac\xe0\xa0\x80\xed\x9f\xbf\xf0\x9d\x84\x9e\xf4\x8f\xbf\xbf"
       "\xe2\x86\x90\xe2\x98\xba\xc2\x80"
       "b"}},
     Never,
     {Unknown, Unknown, Unknown, Unknown, Unknown, Unknown, Unknown, Unknown, Key('b')},
     Never,
     false},
    {"UTF-8 split within the delay",
     {{0, "\xc3"}, {24'999, "\xa9"}},
     Never,
     {Key(0x82)},
     Never,
     false},
    {"UTF-8 cut short by the delay, or a lone Latin-1 byte",
     {{0, "\xe2\x82"}, {25'000, "\xac"}, {30'000, "\xe9"}},
     55'000,
     {Unknown, Unknown, Unknown},
     Never,
     false},
    {"UTF-8 character pending", {{0, "\xe2"}, {10'000, "\x82"}}, 34'999, {}, 35'000, false},
    {"OSC strings swallowed whole, ended by BEL or ST",
     {{0, "\033]11;rgb:0000/0000/0000\007x\033]0;t\xc3\xaftle\033\\y"}},
     Never,
     {Key('x'), Key('y')},
     Never,
     false},
    {"DCS, APC and PM strings swallowed whole",
     {{0, "\033P1$r0m\033\\\033_Gi=1;OK\033\\\033^note\007z"}},
     Never,
     {Key('z')},
     Never,
     false},
    {"a string whose parts come within the delay is a reply",
     {{0, "\033]11;rgb:"}, {20'000, "ffff/ffff"}, {44'999, "/ffff\007k"}},
     Never,
     {Key('k')},
     Never,
     false},
    // A person's keys do not come as one burst: a string unended within the delay of
    // its last byte was the Alt key of its opener, and the rest were keys.
    {"a string unended within the delay was Alt and keys",
     {{0, "\033]1"}, {20'000, "1;"}, {45'000, "\033Pq"}, {70'000, "\033_y"}, {95'000, "\033^z"}},
     120'000,
     {Ext(27), Key('1'), Key('1'), Key(';'), Ext(25), Key('q'), Ext(130), Key('y'), Ext(125),
      Key('z')},
     Never,
     false},
    {"a string's text after the delay is keys",
     {{0, "\033]a"}, {25'000, "b\007"}},
     Never,
     {Ext(27), Key('a'), Key('b'), Key(7)},
     Never,
     false},
    {"a string unended, not yet settled",
     {{0, "\033]ab"}, {10'000, "c"}},
     34'999,
     {},
     35'000,
     false},
    {"the keys of an unended string's text, UTF-8 among them",
     {{0, "\033P\xc3\xa9\xe2\x82"}},
     25'000,
     {Ext(25), Key(0x82), Unknown},
     Never,
     false},
    {"a string too long to have been typed is dropped at the delay",
     {{0, "\033]" + std::string(65, 'a')}, {30'000, "k"}},
     Never,
     {Key('k')},
     Never,
     false},
    {"a control key or a key's sequence cuts a string short",
     {{0, "\033]0;ab\rq\033P1\003\033]2;c\033[A"}},
     Never,
     {Key(13), Key('q'), Ext(72)},
     Never,
     true},
    // Every reply has text.
    {"an opener right before a control key or a sequence is the Alt key",
     {{0, "\033]\r\033P\033[A\033_\007"}},
     Never,
     {Ext(27), Key(13), Ext(25), Ext(72), Ext(130), Key(7)},
     Never,
     false},
    {"Alt-\\ alone, and ST after a string",
     {{0, "\033\\\033]0;t\033\\\033\\"}},
     Never,
     {Ext(43), Ext(43)},
     Never,
     false},
    {"Alt-], Alt-P, Alt-_ and Alt-^ alone after the delay",
     {{0, "\033]"}, {30'000, "\033P"}, {60'000, "\033_"}, {90'000, "\033^"}},
     115'000,
     {Ext(27), Ext(25), Ext(130), Ext(125)},
     Never,
     false},
    {"Alt-] not yet settled", {{0, "\033]"}}, 24'999, {}, 25'000, false},
    {"vt52: its arrows, and the table's beside them",
     {{0, "\033A\033B\033C\033D\033[D\033OA"}},
     Never,
     {Ext(72), Ext(80), Ext(77), Ext(75), Ext(75), Ext(72)},
     Never,
     false,
     Vt52},
    {"vt52: Alt with other keys, and Esc alone",
     {{0, "\033x\033[1;5C\033"}},
     25'000,
     {Ext(45), Ext(116), EscKeystroke},
     Never,
     false,
     Vt52},
    {"vt52: an arrow split within the delay, and beyond it",
     {{0, "\033"}, {24'999, "D"}, {30'000, "\033"}, {55'000, "D"}},
     Never,
     {Ext(75), EscKeystroke, Key('D')},
     Never,
     false,
     Vt52},
    {"vt52: Esc not yet settled", {{0, "\033"}}, 24'999, {}, 25'000, false, Vt52},
    {"adm3a: control keys as arrows, the others as they were",
     {{0, "\b\n\013\014\177\r\t"}},
     Never,
     {Ext(75), Ext(80), Ext(72), Ext(77), Key(8), Key(13), Key(9)},
     Never,
     false,
     Adm3a},
    {"adm3a: an arrow cuts a sequence short",
     {{0, "\033[1\bx"}},
     Never,
     {Ext(75), Key('x')},
     Never,
     false,
     Adm3a},
    {"entries with a NUL, control bytes before letters, a printable byte first",
     {{0, std::string("\0H\036PB\033[D~\014", 10)}},
     Never,
     {Ext(72), Ext(80), Ext(75), Ext(77)},
     Never,
     false,
     Odd},
    {"bytes that begin an entry's key and go on otherwise are keys",
     {{0, std::string("\036Px~a\0", 6)}},
     25'000,
     {Key(30), Key('P'), Key('x'), Key('~'), Key('a'), Ext(3)},
     Never,
     false,
     Odd},
    {"the start of an entry's key not yet settled", {{0, "\036P"}}, 24'999, {}, 25'000, false, Odd},
    {"an entry's lone Esc is no arrow: Esc is still Esc",
     {{0, "\033"}},
     25'000,
     {EscKeystroke},
     Never,
     false,
     EscLeft},
    {"an entry's Esc ] is no arrow: Alt-] is still Alt-]",
     {{0, "\033]"}},
     25'000,
     {Ext(27)},
     Never,
     false,
     AltBracketLeft},
    {"a key that begins another: the longer, whole within the delay",
     {{0, "\033O"}, {20'000, "C"}},
     Never,
     {Ext(77)},
     Never,
     false,
     LeftBeginsRight},
    {"a key that begins another: the shorter, once the delay has passed",
     {{0, "\033O"}, {30'000, "C"}},
     Never,
     {Ext(75), Key('C')},
     Never,
     false,
     LeftBeginsRight},
    {"a key that begins another, then a byte of neither",
     {{0, "\033Ox"}},
     Never,
     {Ext(75), Key('x')},
     Never,
     false,
     LeftBeginsRight},
    {"a key that begins another, not yet settled",
     {{0, "\033O"}},
     24'999,
     {},
     25'000,
     false,
     LeftBeginsRight},
    {"a printable character is never an arrow, whatever the entry says",
     {{0, "hjkl"}},
     Never,
     {Key('h'), Key('j'), Key('k'), Key('l')},
     Never,
     false,
     Letters},
};

TEST(KeyDecoderTest, DecodesTerminalInput) {
  for (const Case& test : Cases) {
    SCOPED_TRACE(test.Name);
    // A new decoder and queue for each row, so that bytes left pending by one case cannot join the
    // first bytes of the next.
    Decoding keyboard;
    keyboard.UseEntryArrows(test.Entry);
    FeedAll(keyboard, test.Chunks);
    // Silence after the last chunk. Rows that expire at 24,999 show that nothing settles a
    // microsecond early; those at 25,000 show that the deadline itself is enough.
    if (test.ExpireAt != Never) keyboard.Expire(Start + test.ExpireAt);
    EXPECT_EQ(Describe(PopAll(keyboard)), Describe(test.Keys));
    // Never must not be added to Start: the sum would wrap round to 999,999 and a decoder with
    // nothing pending would fail the comparison.
    EXPECT_EQ(keyboard.Deadline(), test.Deadline == Never ? Never : Start + test.Deadline);
    // Checked apart from the keys because Ctrl-C leaves none: "a\003b" gives 'a', 'b' and a break.
    EXPECT_EQ(keyboard.TakeBreak(), test.Break);
  }
}

TEST(KeyDecoderTest, TheEscDelayComesFromASettingInMilliseconds) {
  struct Setting {
    const char* Text;
    uint64_t Delay;
  };
  // Whole milliseconds from 1 to 1000 are taken and come back in microseconds, so "200" gives
  // 200,000. Anything else falls back to the default of 25,000: no setting, an empty one, 0, 1001,
  // a sign, a leading space, a unit after the digits, or more digits than an integer holds.
  const Setting settings[] = {
      {nullptr, 25'000}, {"200", 200'000}, {"1", 1'000},    {"1000", 1'000'000},
      {"0", 25'000},     {"1001", 25'000}, {"", 25'000},    {"-5", 25'000},
      {"+5", 25'000},    {"20ms", 25'000}, {" 30", 25'000}, {"99999999999999999999999", 25'000},
  };
  for (const Setting& setting : settings)
    EXPECT_EQ(KeyDecoder::DelayFromSetting(setting.Text), setting.Delay)
        << (setting.Text ? setting.Text : "unset");

  Decoding slow{200'000};  // an arrow split by a slow link is still an arrow
  // The "[A" comes 150 ms after its Esc, inside the delay of 200 ms, and completes Up. The second
  // Esc arrives at 200,000, so its own deadline is 200,000 + 200,000 = 400,000.
  FeedAll(slow, {{0, "\033"}, {150'000, "[A"}, {200'000, "\033"}});
  EXPECT_EQ(slow.Deadline(), Start + 400'000);
  // One microsecond before the deadline the Esc must still be held back, so the queue has Up
  // alone.
  slow.Expire(Start + 399'999);
  EXPECT_EQ(Describe(PopAll(slow)), Describe({Ext(72)}));
  slow.Expire(Start + 400'000);
  EXPECT_EQ(Describe(PopAll(slow)), Describe({EscKeystroke}));
}

TEST(KeyDecoderTest, FullQueueDropsNewKeys) {
  Decoding keyboard;
  std::string bytes;
  // Each byte is a different printable character, so the keys that survive show which were
  // dropped. This holds while Capacity is at most 86: the last byte is then 33 + 86 + 7 = 126,
  // '~'. Beyond that the run would reach 127, which decodes as Backspace.
  for (size_t i = 0; i < Keyboard::Capacity + 8; ++i) bytes += static_cast<char>('!' + i);
  FeedAll(keyboard, {{0, bytes}});
  Keystroke key;
  ASSERT_TRUE(keyboard.Pop(key));
  EXPECT_EQ(key, Key('!'));
  FeedAll(keyboard, {{1, "\033[A"}});  // the freed place takes one more, past the ring's end
  std::vector<Keystroke> rest = PopAll(keyboard);
  // Fatal on failure, because the checks below index into the list and would read outside a
  // shorter one.
  ASSERT_EQ(rest.size(), Keyboard::Capacity);
  EXPECT_EQ(rest.front(), Key('"'));
  // With '!' popped, place i holds the character '!' + i + 1, so place Capacity - 2 holds '!' +
  // Capacity - 1, the last key that fitted at first. The eight after it are gone, and the arrow
  // fed later follows directly.
  EXPECT_EQ(rest[Keyboard::Capacity - 2], Key(static_cast<uint8_t>('!' + Keyboard::Capacity - 1)));
  EXPECT_EQ(rest.back(), Ext(72));
  EXPECT_TRUE(keyboard.Empty());
  EXPECT_FALSE(keyboard.Pop(key));
}

TEST(KeyDecoderTest, FlushKeepsASequenceUnderWayButDropsALoneEsc) {
  Decoding keyboard;
  FeedAll(keyboard, {{0, "ab\033[1;"}});
  // Takes 'a' and 'b' but leaves "\033[1;" with the decoder. The "5C" that comes 1 ms later then
  // completes Ctrl-Right; had the beginning been dropped, '5' and 'C' would appear as typed keys.
  Flush(keyboard);
  EXPECT_TRUE(keyboard.Empty());
  FeedAll(keyboard, {{1'000, "5C"}});
  EXPECT_EQ(Describe(PopAll(keyboard)), Describe({Ext(116)}));

  FeedAll(keyboard, {{2'000, "c\033"}});
  Flush(keyboard);
  EXPECT_EQ(keyboard.Deadline(), Never);
  // Only 1 ms after the Esc, so an Esc that was still held would turn these bytes into Up. Getting
  // '[' and 'A' shows that the flush removed it.
  FeedAll(keyboard, {{3'000, "[A"}});
  EXPECT_EQ(Describe(PopAll(keyboard)), Describe({Key('['), Key('A')}));
}

TEST(KeyDecoderTest, FlushDropsALoneEscThatMayBeginAnEntrysKey) {
  Decoding keyboard;
  keyboard.UseEntryArrows(Vt52);
  FeedAll(keyboard, {{0, "c\033"}});
  Flush(keyboard);
  EXPECT_EQ(keyboard.Deadline(), Never);
  // The first 'D' would be Left if the dropped Esc were still waiting. The second, with an Esc of
  // its own, is Left, so the flush forgets the pending byte but keeps the entry's strings.
  FeedAll(keyboard, {{1'000, "D\033D"}});
  EXPECT_EQ(Describe(PopAll(keyboard)), Describe({Key('D'), Ext(75)}));
}

TEST(KeyDecoderTest, BreakSurvivesFlushAndIsTakenOnce) {
  Decoding keyboard;
  FeedAll(keyboard, {{0, "\003x"}});
  // Takes the 'x' but must leave the break, which is no key in the queue. Otherwise a program that
  // flushes its input before looking for a break would miss a Ctrl-C typed just before.
  Flush(keyboard);
  EXPECT_TRUE(keyboard.Empty());
  EXPECT_TRUE(keyboard.TakeBreak());
  EXPECT_FALSE(keyboard.TakeBreak());
}

// Ctrl-L asks for a repaint and stays a key; where the entry makes it an arrow
// (adm3a's Right) it is that arrow alone.
TEST(KeyDecoderTest, CtrlLAsksOnceForARepaintAndIsStillAKey) {
  struct CtrlL {
    const char* Name;
    std::string Bytes;
    EntryArrows Entry;
    std::vector<Keystroke> Keys;
    bool Repaint;
  };
  // Ctrl-K is there to show that another control key asks for nothing. In the adm3a row the same
  // byte as Ctrl-L is decoded as Right, and an arrow must not cause a repaint as well.
  const CtrlL cases[] = {
      {"Ctrl-L", "\014", {}, {Key(0x0C)}, true},
      {"Ctrl-L twice, asked once", "\014\014", {}, {Key(0x0C), Key(0x0C)}, true},
      {"Ctrl-K", "\013", {}, {Key(0x0B)}, false},
      {"adm3a's Right", "\014", Adm3a, {Ext(77)}, false},
  };
  for (const CtrlL& c : cases) {
    SCOPED_TRACE(c.Name);
    Decoding keyboard;
    keyboard.UseEntryArrows(c.Entry);
    FeedAll(keyboard, {{0, c.Bytes}});
    EXPECT_EQ(Describe(PopAll(keyboard)), Describe(c.Keys));
    // The keys have been popped by now, so the request has to outlast them.
    EXPECT_EQ(keyboard.Decoder.TakeRepaint(), c.Repaint);
    // Taking the request clears it, and requests are not counted: two Ctrl-L before the first call
    // still make one repaint.
    EXPECT_FALSE(keyboard.Decoder.TakeRepaint());
  }
}

}  // namespace
