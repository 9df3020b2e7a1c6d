#include "terminal_painter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "terminal_fixtures.h"
#include "translated_moves.h"

namespace {

// What points into itself or at capabilities it was given cannot be copied or moved.
template <typename T>
constexpr bool Pinned = !std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T> &&
                        !std::is_move_constructible_v<T> && !std::is_move_assignable_v<T>;
static_assert(Pinned<TerminalPainter> && Pinned<CursorMoves> && Pinned<AttributeChanges> &&
              Pinned<TerminalBytes>);

// A painter on a described terminal of a given size, UTF-8 unless told.
std::unique_ptr<TerminalPainter> PainterOn(const Capabilities& caps, uint16_t columns = 80,
                                           uint16_t rows = 25, bool utf8 = true) {
  EXPECT_TRUE(Paintable(caps));
  auto painter = std::make_unique<TerminalPainter>();
  painter->Open(caps, utf8);
  painter->SetSize(columns, rows);
  return painter;
}

// The bytes of the next frame, which a present would send.
std::string Frame(TerminalPainter& painter, const TextScreen& screen) {
  return std::string(painter.ComposeFrame(screen));
}

// A black well with a piece of three gems (light blue, light green, yellow) whose
// top gem is at `top`, columns 19-20, and the cursor on the well's bottom-left.
TextScreen Well(int top) {
  TextScreen screen;
  screen.Write(10, 1, "\xD5\xCD\xCD TRIVEL \xCD\xCD\xB8", 0x1E);
  screen.Fill({13, 3, 24, 20}, 0x00);
  for (int row = 3; row <= 20; ++row)
    for (int column = 13; column <= 24; ++column) screen.At(column, row) = {0xDB, 0x00};
  const uint8_t gems[] = {0x09, 0x0A, 0x0E};
  for (int gem = 0; gem < 3; ++gem)
    for (int column = 19; column <= 20; ++column) screen.At(column, top + gem) = {0xDB, gems[gem]};
  screen.CursorColumn = 13;
  screen.CursorRow = 20;
  return screen;
}

TEST(TerminalPainterTest, TheFirstFrameClearsAndPaintsAllThenNothingIsSentUntilAChange) {
  auto painter = PainterOn(TmuxTerminal());
  const TextScreen screen = Well(7);
  const std::string first = Frame(*painter, screen);
  EXPECT_EQ(first.rfind("\033[m\017\033[H\033[J", 0), 0u) << "reset and clear first";
  EXPECT_NE(first.find("\033[93m\033[44m\u2552\u2550\u2550 TRIVEL \u2550\u2550\u2555"),
            std::string::npos);
  EXPECT_EQ(first.substr(first.size() - 5), "\033[12D") << "the cursor back on the well";
  EXPECT_EQ(first.find("\033[?1049"), std::string::npos) << "no alternate screen";

  EXPECT_EQ(Frame(*painter, screen), "");
  painter->RingBell();
  EXPECT_EQ(Frame(*painter, screen), "\007");

  painter->PaintAllNext();  // after a stop: all again, from a reset
  EXPECT_EQ(Frame(*painter, screen), first);
}

TEST(TerminalPainterTest, ADescentStepSendsOnlyTheChangedCellsAndTheirBackgrounds) {
  auto painter = PainterOn(TmuxTerminal());
  Frame(*painter, Well(7));
  EXPECT_EQ(Frame(*painter, Well(8)),
            "\033[7;19H  "           // the top row turns black: the pen is black
            "\n\010\010\033[104m  "  // light blue, one row down
            "\n\010\010\033[102m  "  // light green
            "\n\010\010\033[103m  "  // yellow
            "\033[20;13H");          // the cursor back
}

TEST(TerminalPainterTest, AFrameComparesOnlyTheRowsWrittenSinceTheLastOne) {
  auto painter = PainterOn(TmuxTerminal());
  TextScreen screen = Well(7);
  Frame(*painter, screen);
  screen.ForgetWrittenRows();
  // A cell changed behind the record's back is not looked at ...
  screen.Cells[(5 - 1) * ScreenColumns + 40 - 1] = Cell{'Q', 0x07};
  EXPECT_EQ(Frame(*painter, screen), "");
  // ... until its row is written: then only what differs goes out.
  screen.Write(41, 5, "R", 0x07);
  EXPECT_EQ(Frame(*painter, screen), "\033[5;40H\033[39;49mQR\033[20;13H");
  screen.ForgetWrittenRows();
  screen.Write(19, 8, "\xDB\xDB", 0x0A);  // written, but as it was
  EXPECT_EQ(Frame(*painter, screen), "");
}

TEST(TerminalPainterTest, AfterARepaintIsAskedForEverythingIsSentWhateverWasWritten) {
  auto painter = PainterOn(TmuxTerminal());
  TextScreen screen = Well(7);
  const std::string first = Frame(*painter, screen);
  screen.ForgetWrittenRows();
  painter->PaintAllNext();  // after a stop
  EXPECT_EQ(Frame(*painter, screen), first);
  screen.ForgetWrittenRows();
  painter->SetSize(80, 25);  // after a resize
  EXPECT_EQ(Frame(*painter, screen), first);
  // Too small, then large enough again: the picture is sent whole both times.
  painter->SetSize(60, 20);
  screen.ForgetWrittenRows();
  EXPECT_NE(Frame(*painter, screen).find("TRIVEL"), std::string::npos);
  EXPECT_EQ(Frame(*painter, screen), "") << "held, nothing written: nothing sent";
  painter->SetSize(80, 25);
  EXPECT_EQ(Frame(*painter, screen), first);
}

TEST(TerminalPainterTest, OnATerminalThatTranslatesLineFeedsTheStepMovesWithoutThem) {
  // A terminal that turns a line feed into a new line loses the moves that send one.
  termios output{};
  output.c_oflag = OPOST | ONLCR;
  auto painter = PainterOn(WithoutTranslatedMoves(TmuxTerminal(), output));
  Frame(*painter, Well(7));
  EXPECT_EQ(Frame(*painter, Well(8)),
            "\033[7;19H  "
            "\033[1B\010\010\033[104m  "
            "\033[1B\010\010\033[102m  "
            "\033[1B\010\010\033[103m  "
            "\033[20;13H");
}

TEST(TerminalPainterTest, UnchangedCellsAreRewrittenWhereThatIsShorterThanAMove) {
  auto painter = PainterOn(TmuxTerminal());
  TextScreen screen;
  screen.Write(1, 1, "AYB", 0x07);
  Frame(*painter, screen);
  screen.Write(1, 1, "X", 0x07);
  screen.Write(3, 1, "Z", 0x07);
  EXPECT_EQ(Frame(*painter, screen), "XYZ\r");
}

TEST(TerminalPainterTest, WithoutUtf8LinesComeFromTheLineDrawingSetElseAscii) {
  auto painter = PainterOn(TmuxTerminal(), 80, 25, false);
  TextScreen screen;
  screen.Write(1, 1, "\xD5T\xCD", 0x1E);
  const std::string first = Frame(*painter, screen);
  EXPECT_EQ(first.rfind("\033(B\033)0\033[m\017\033[H\033[J", 0), 0u) << "the set enabled";
  EXPECT_NE(first.find("\016l\017T\016q"), std::string::npos);
  // A terminal without the set shows ASCII in their place.
  EXPECT_NE(Frame(*PainterOn(AddressOnlyTerminal(), 80, 25, false), screen).find("+T-"),
            std::string::npos);
}

TEST(TerminalPainterTest, TheLastCellOfATerminalThatWrapsAtOnceIsNeverWritten) {
  Capabilities caps = AddressOnlyTerminal();
  caps.AutoMargin = true;  // and no late wrap: writing there would scroll the screen
  auto painter = PainterOn(caps);
  TextScreen screen;
  screen.Write(79, 25, "PQ", 0x07);
  const std::string bytes = Frame(*painter, screen);
  EXPECT_NE(bytes.find('P'), std::string::npos);
  EXPECT_EQ(bytes.find('Q'), std::string::npos);
}

TEST(TerminalPainterTest, ATooSmallTerminalShowsWhatFitsAndAMessage) {
  auto painter = PainterOn(TmuxTerminal(), 60, 20);
  TextScreen screen = Well(7);
  screen.Write(61, 1, "W", 0x07);  // beyond the terminal's width
  const std::string bytes = Frame(*painter, screen);
  const size_t message = bytes.find(" trivel: make the window at least 80x25 (it is 60x20) ");
  ASSERT_NE(message, std::string::npos);
  EXPECT_NE(bytes.rfind("\033[20;1H\033[7m", message), std::string::npos) << "reversed, on row 20";
  EXPECT_NE(bytes.find("TRIVEL"), std::string::npos);
  EXPECT_EQ(bytes.find('W'), std::string::npos);
  EXPECT_EQ(Frame(*painter, screen), "");

  painter->SetSize(80, 25);
  EXPECT_EQ(Frame(*painter, screen).rfind("\033[m\017\033[H\033[J", 0), 0u);
}

TEST(TerminalPainterTest, AnySizeUpToTheLargestATerminalReportsPaintsTheSame) {
  // Wider than the screen, the rows end before the margin: all sizes paint alike,
  // and a step sends what it sends at 80x25.
  auto usual = PainterOn(TmuxTerminal());
  Frame(*usual, Well(7));
  const std::string step = Frame(*usual, Well(8));
  auto wider = PainterOn(TmuxTerminal(), 81, 26);
  const std::string first = Frame(*wider, Well(7));
  const uint16_t sizes[][2] = {{2000, 1000}, {65535, 65535}};
  for (const auto& size : sizes) {
    auto painter = PainterOn(TmuxTerminal(), size[0], size[1]);
    EXPECT_EQ(Frame(*painter, Well(7)), first) << size[0] << "x" << size[1];
    EXPECT_EQ(Frame(*painter, Well(8)), step) << size[0] << "x" << size[1];
  }
}

TEST(TerminalPainterTest, LeavingResetsAndPlacesTheCursorAndLeavesThePictureAlone) {
  // Worked out for every cursor place a frame leaves, for a crash to send. The
  // game never hides the cursor, so it never sends cnorm: on xterm that would also
  // stop a blinking cursor from blinking. Where it drew colours it asks for the
  // terminal's own (op), which a reset may not.
  struct Case {
    const char* Name;
    Capabilities Caps;
    const char* Sent;
  };
  Capabilities keepsColours = TmuxTerminal();
  keepsColours.Reset = "\033[22;27m";
  const Case cases[] = {
      {"tmux", TmuxTerminal(), "\033[m\017\033[39;49m\033[20;13H"},
      {"a reset that keeps the colours", keepsColours, "\033[22;27m\033[39;49m\033[20;13H"},
      {"no colours", Vt100Terminal(), "\033[m\017\033[20;13H"},
  };
  for (const Case& c : cases) {
    auto painter = PainterOn(c.Caps);
    TextScreen screen = Well(7);
    Frame(*painter, screen);
    char storage[3 * MaxCapabilityBytes];
    TerminalBytes bytes(storage, sizeof storage);
    painter->AppendLeavingBytes(bytes, 13, 20);
    EXPECT_EQ(std::string(bytes.View()), c.Sent) << c.Name;
    EXPECT_EQ(Frame(*painter, screen), "")
        << c.Name << ": the painter no longer knows what it shows";
  }
}

TEST(TerminalPainterTest, TheLineSetIsEnteredAgainAfterEveryResetThatLeavesIt) {
  // A frame in bright yellow (bold without 16 colours), then one in black on grey:
  // turning bold off takes a reset, and these resets also leave the line set.
  struct Case {
    const char* Name;
    Capabilities Caps;
    const char* Reset;  // unpadded
    const char* On;
  };
  const Case cases[] = {
      {"vt100", Vt100Terminal(), "\033[m\017", "\016"},
      {"xterm", XtermTerminal(), "\033(B\033[m", "\033(0"},
      {"vt220", Vt220Terminal(), "\033[m\033(B", "\033(0"},
      {"linux", LinuxTerminal(), "\033[m\017", "\016"},
  };
  TextScreen screen;
  screen.Write(1, 1, "\xD5\xCD", 0x1E);
  screen.Write(3, 1, "\xDA\xC4\xC4", 0x70);
  for (const Case& c : cases) {
    const std::string bytes = Frame(*PainterOn(c.Caps, 80, 25, false), screen);
    const size_t first = bytes.find("lq");
    ASSERT_NE(first, std::string::npos) << c.Name << ": " << testing::PrintToString(bytes);
    const size_t reset = bytes.find(c.Reset, first);
    ASSERT_NE(reset, std::string::npos) << c.Name << ": " << testing::PrintToString(bytes);
    const size_t next = bytes.find("lqq", reset);
    ASSERT_NE(next, std::string::npos) << c.Name << ": " << testing::PrintToString(bytes);
    EXPECT_NE(bytes.substr(reset, next - reset).find(c.On), std::string::npos)
        << c.Name << ": " << testing::PrintToString(bytes);
  }
}

TEST(TerminalPainterTest, WithEightColoursTheCellRightOfAChangedBoldGlyphIsRepainted) {
  // A bright gem is a bold block, which a terminal without a bold font draws twice,
  // one pixel apart: the cell to its right keeps a sliver until it is repainted.
  auto painter = PainterOn(XtermTerminal());
  Frame(*painter, Well(7));
  EXPECT_EQ(Frame(*painter, Well(8)),
            "\033[7;19H   "                        // the top row black, its right neighbour too
            "\n\010\010\010\033[34m\u2588\u2588 "  // light blue, one row down, and again
            "\n\010\010\010\033[32m\u2588\u2588 "  // light green
            "\n\010\010\010\033[33m\u2588\u2588"   // yellow, over a black cell: no sliver
            "\033[20;13H");
}

TEST(TerminalPainterTest, WithoutColoursABrightGemLooksBrighterThanTheOthers) {
  TextScreen screen;
  screen.At(1, 1) = {0xDB, 0x07};  // the four normal gems
  screen.At(2, 1) = {0xDB, 0x0F};  // the bright one
  // A block in bold where the terminal can show one.
  const std::string utf8 = Frame(*PainterOn(Vt100Terminal()), screen);
  EXPECT_NE(utf8.find("\u2588\033[1m\u2588"), std::string::npos) << testing::PrintToString(utf8);
  // Else a shade for the normal level and a solid reverse-video cell for the bright one.
  const std::string ascii = Frame(*PainterOn(Vt100Terminal(), 80, 25, false), screen);
  EXPECT_NE(ascii.find("\016a\033[7m\017 "), std::string::npos) << testing::PrintToString(ascii);
}

TEST(TerminalPainterTest, WithEightColoursAndNoBlockGlyphABrightGemIsABoldReversedSpace) {
  // xterm's line set has no block: a light blue gem and a yellow one, each over black,
  // then an empty cell, which takes reverse video off with a reset.
  TextScreen screen;
  screen.Fill({1, 1, 3, 1}, 0x00);
  screen.At(1, 1) = {0xDB, 0x09};
  screen.At(2, 1) = {0xDB, 0x0E};
  screen.At(3, 1) = {0xDB, 0x00};
  const std::string sent = Frame(*PainterOn(XtermTerminal(), 80, 25, false), screen);
  EXPECT_NE(sent.find("\033[7m\033[1m\033[34m\033[40m \033[33m \033(B\033[m\033[40m "),
            std::string::npos)
      << testing::PrintToString(sent);
}

TEST(TerminalPainterTest, TheBusiestFrameFitsItsStorage) {
  // Every cell changes its attributes and the line set, on a terminal whose
  // sequences are nearly as long as the painter takes them: hundreds of KiB, where
  // a whole paint of the game takes one or two.
  const std::string pad(24, '~');
  const std::string address = pad + "\033[%i%p1%d;%p2%dH", reset = pad + "\033[m",
                    bold = pad + "\033[1m", fore = pad + "\033[3%p1%dm",
                    back = pad + "\033[4%p1%dm", on = pad + "\016", off = pad + "\017";
  Capabilities caps = XtermTerminal();
  caps.Address = address.c_str();
  caps.Reset = reset.c_str();
  caps.Bold = bold.c_str();
  caps.Foreground = fore.c_str();
  caps.Background = back.c_str();
  caps.LineSetOn = on.c_str();
  caps.LineSetOff = off.c_str();
  TextScreen screen;
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 1; column <= ScreenColumns; ++column)
      screen.At(column, row) = (row + column) % 2 ? Cell{0xC4, 0x1E} : Cell{'x', 0x70};
  auto painter = PainterOn(caps, 80, 25, false);
  const std::string bytes = Frame(*painter, screen);
  EXPECT_GT(bytes.size(), 200'000u);
  EXPECT_EQ(Frame(*painter, screen).size(), 0u) << "all of it went out in one frame";
}

TEST(TerminalPainterTest, ASequenceLongerThanThePainterTakesIsNeverSent) {
  const std::string pad(MaxCapabilityBytes, '~');
  const std::string bold = pad + "\033[1m", address = pad + "\033[%i%p1%d;%p2%dH";
  Capabilities caps = Vt100Terminal();
  caps.Bold = bold.c_str();
  TextScreen screen;
  screen.Write(1, 1, "B", 0x0F);
  EXPECT_EQ(Frame(*PainterOn(caps), screen).find('~'), std::string::npos);
  caps.Address = address.c_str();
  EXPECT_FALSE(Paintable(caps)) << "it cannot move the cursor as far as the painter knows";
}

}  // namespace
