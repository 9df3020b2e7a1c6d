/*
 * Checks the questions asked of terminfo strings and of COLORTERM before a painter relies on them,
 * then the choice of direct colour itself. The string tests are tables of a capability and its
 * expected answer. The colour tests pass capabilities through WithDirectColour; most go on to open
 * a painter and look at the bytes it composes, so both the palette chosen and the sequences sent
 * are covered.
 */
#include "terminfo_capabilities.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal_fixtures.h"
#include "terminal_look.h"
#include "terminal_painter.h"
#include "terminfo_parameters.h"

namespace {

TEST(TerminfoCapabilitiesTest, OnlyCapabilitiesThatTakeNumbersAreFilled) {
  struct Case {
    const char* Capability;
    bool OnlyNumbers;
  };
  // Codes have to be read one after another, as a search for the letter s would misjudge several
  // of these. In 100%%s the first two percent signs make one code, which leaves the s as plain
  // text, while in %p1%:-10s the flags and width still belong to a string code.
  const Case cases[] = {
      {"\033[%i%p1%d;%p2%dH", true},
      {"\033[%?%p1%{8}%<%t3%p1%d%e38;5;%p1%d%;m", true},
      {"\033[%p1%:-3dX", true},  // a printf form, of a number
      {"%'s'%c%{115}%c", true},  // an s as a constant, printed as a character
      {"100%%s", true},          // a percent sign, then an s
      {"\033[%p1%sC", false},
      {"\033[%i%p1%s;%p2%dH", false},
      {"%p1%:-10s", false},  // a string, padded
      {"%p1%.3s", false},
      {"%p1%l%d", false},  // the length of a string
      {nullptr, true},
  };
  // A std::string cannot be built from null, so the message puts a word in its place.
  for (const Case& c : cases)
    EXPECT_EQ(TakesOnlyNumbers(c.Capability), c.OnlyNumbers)
        << testing::PrintToString(std::string(c.Capability ? c.Capability : "(null)"));
}

TEST(TerminfoCapabilitiesTest, SwitchesWithParameterCodesAreToldFromPlainOnes) {
  struct Case {
    const char* Capability;
    bool Codes;
  };
  // A percent sign counts only when a code follows it; doubled, or last in the string, it leaves
  // the switch a plain one.
  const Case cases[] = {
      {"\016", false},  {"\033(0", false}, {"\033%%", false},  // a televideo's rmacs
      {"\033%", false}, {nullptr, false},  {"\033(%p1%{48}%+%c", true}, {"\033[1%dm", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HoldsParameterCodes(c.Capability), c.Codes)
        << testing::PrintToString(std::string(c.Capability ? c.Capability : "(null)"));
}

TEST(TerminfoCapabilitiesTest, ColourTermTellsOfDirectColourInItsTwoWordsOutsideScreenOnly) {
  struct Case {
    const char* ColourTerm;
    const char* ScreenSession;  // STY
    bool Tells;
  };
  // The word must match whole but in either case, and an empty STY counts as being outside screen.
  const Case cases[] = {
      {"truecolor", nullptr, true},
      {"24bit", nullptr, true},
      {"TrueColor", nullptr, true},
      {"24BIT", "", true},
      {"", nullptr, false},
      {nullptr, nullptr, false},
      {"yes", nullptr, false},
      {"256color", nullptr, false},
      {"truecolour", nullptr, false},
      {"24bits", nullptr, false},
      {"truecolor ", nullptr, false},
      {"truecolor", "1234.pts-0.host", false},  // inside GNU screen: the outer terminal's word
  };
  for (const Case& c : cases)
    EXPECT_EQ(TellsDirectColour(c.ColourTerm, c.ScreenSession), c.Tells)
        << (c.ColourTerm ? c.ColourTerm : "(unset)")
        << " STY=" << (c.ScreenSession ? c.ScreenSession : "(unset)");
}

// Open a painter on `caps` made direct or not; return the bytes that paint a frame corner.
std::string CornerOn(const Capabilities& caps, bool told, Palette& kind) {
  TerminalPainter painter;
  // UTF-8 is on, so the corner is sent as U+2552, which the test expects directly after the
  // colours.
  painter.Open(WithDirectColour(caps, told), true);
  painter.SetSize(80, 25);
  TextScreen screen;
  screen.At(10, 1) = {0xD5, 0x1E};  // yellow on blue
  kind = painter.Colours();
  return std::string(painter.ComposeFrame(screen));
}

TEST(TerminfoCapabilitiesTest, DirectColourWhereTheEntryOrColourTermSaysTheTerminalReadsIt) {
  Capabilities tc = TmuxTerminal();
  tc.IsoDirectColour = true;
  Capabilities sixteen = TmuxTerminal();
  sixteen.Colours = 16;
  Capabilities tcEight = XtermTerminal();
  tcEight.IsoDirectColour = true;
  Capabilities noColours = Vt100Terminal();
  noColours.IsoDirectColour = true;
  struct Case {
    const char* Name;
    Capabilities Caps;
    bool Told;  // COLORTERM says so
    Palette Kind;
    const char* Corner;  // the corner's colours, as sent
  };
  // The VGA yellow 0xFFFF55 and blue 0x0000AA, byte by byte in decimal.
  const char* const rgb = "\033[38;2;255;255;85m\033[48;2;0;0;170m";
  // Being told is enough with 256 colours but not with 16 or 8, while the entry's own flag is
  // enough even with 8; neither helps where there are no colours. Yellow is 14 on the PC and 11 in
  // ANSI order: with 16 colours it is sent as 9 and 11-8, giving 93, and with 8 as bold and 33.
  // Blue becomes 4, giving 44.
  const Case cases[] = {
      {"256 colours, told", TmuxTerminal(), true, Palette::Direct, rgb},
      {"256 colours, not told", TmuxTerminal(), false, Palette::Sixteen, "\033[93m\033[44m"},
      {"Tc, not told", tc, false, Palette::Direct, rgb},
      {"16 colours, told", sixteen, true, Palette::Sixteen, "\033[93m\033[44m"},
      {"8 colours, told", XtermTerminal(), true, Palette::Eight, "\033[1m\033[33m\033[44m"},
      {"8 colours and Tc", tcEight, false, Palette::Direct, rgb},
      {"no colours, Tc and told", noColours, true, Palette::None, "\033[1m"},
  };
  for (const Case& c : cases) {
    Palette kind;
    const std::string sent = CornerOn(c.Caps, c.Told, kind);
    EXPECT_EQ(kind, c.Kind) << c.Name;
    EXPECT_NE(sent.find(std::string(c.Corner) + "\u2552"), std::string::npos)
        << c.Name << ": " << testing::PrintToString(sent);
  }
}

TEST(TerminfoCapabilitiesTest, AnEntryWithColoursAsRgbValuesKeepsItsOwnSequences) {
  Capabilities direct = TmuxTerminal();
  direct.Colours = 1 << 24;
  direct.DirectColour = true;
  // From 8 up the number is split into its bytes: 0xFFFF55 gives 255, 255 and 85. Below 8 it is
  // still one of the basic colours.
  direct.Foreground =
      "\033[%?%p1%{8}%<%t3%p1%d%e38:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m";
  // Told as well, which on a plain 256-colour entry would bring in the semicolon sequences; here
  // the entry's own must stay.
  const Capabilities kept = WithDirectColour(direct, true);
  EXPECT_EQ(kept.Foreground, direct.Foreground);
  EXPECT_EQ(kept.Background, direct.Background);
}

}  // namespace
