#include "terminal_painter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "terminal_fixtures.h"

namespace {

// A painter on a described terminal of a given size, UTF-8 unless told.
std::unique_ptr<TerminalPainter> PainterOn(const Capabilities& caps, uint16_t columns = 80,
                                           uint16_t rows = 25, bool utf8 = true) {
  auto painter = std::make_unique<TerminalPainter>();
  EXPECT_EQ(painter->Use(caps), TerminalPainter::Fit::Usable);
  painter->Open(utf8);
  painter->SetSize(columns, rows);
  return painter;
}

std::string Present(TerminalPainter& painter, const TextScreen& screen) {
  return std::string(painter.Present(screen));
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

TEST(TerminalPainterTest, TheFirstPresentClearsAndPaintsAllThenNothingIsSentUntilAChange) {
  auto painter = PainterOn(TmuxTerminal());
  const TextScreen screen = Well(7);
  const std::string first = Present(*painter, screen);
  EXPECT_EQ(first.rfind("\033[m\017\033[H\033[J", 0), 0u) << "reset and clear first";
  EXPECT_NE(first.find("\033[93m\033[44m\u2552\u2550\u2550 TRIVEL \u2550\u2550\u2555"),
            std::string::npos);
  EXPECT_EQ(first.substr(first.size() - 8), "\033[20;13H") << "the cursor back on the well";
  EXPECT_EQ(first.find("\033[?1049"), std::string::npos) << "no alternate screen";

  EXPECT_EQ(Present(*painter, screen), "");
  painter->RingBell();
  EXPECT_EQ(Present(*painter, screen), "\007");

  painter->PaintAllNext();  // after a stop: all again, from a reset
  EXPECT_EQ(Present(*painter, screen), first);
}

TEST(TerminalPainterTest, ADescentStepSendsOnlyTheChangedCellsAndTheirBackgrounds) {
  auto painter = PainterOn(TmuxTerminal());
  Present(*painter, Well(7));
  EXPECT_EQ(Present(*painter, Well(8)),
            "\033[7;19H  "           // the top row turns black: the pen is black
            "\n\010\010\033[104m  "  // light blue, one row down
            "\n\010\010\033[102m  "  // light green
            "\n\010\010\033[103m  "  // yellow
            "\033[20;13H");          // the cursor back
}

TEST(TerminalPainterTest, UnchangedCellsAreRewrittenWhereThatIsShorterThanAMove) {
  auto painter = PainterOn(TmuxTerminal());
  TextScreen screen;
  screen.Write(1, 1, "AYB", 0x07);
  Present(*painter, screen);
  screen.Write(1, 1, "X", 0x07);
  screen.Write(3, 1, "Z", 0x07);
  EXPECT_EQ(Present(*painter, screen), "XYZ\r");
}

TEST(TerminalPainterTest, WithoutUtf8LinesComeFromTheLineDrawingSetElseAscii) {
  auto painter = PainterOn(TmuxTerminal(), 80, 25, false);
  TextScreen screen;
  screen.Write(1, 1, "\xD5T\xCD", 0x1E);
  const std::string first = Present(*painter, screen);
  EXPECT_EQ(first.rfind("\033[m\017\033(B\033)0\033[H\033[J", 0), 0u) << "the set enabled";
  EXPECT_NE(first.find("\016l\017T\016q"), std::string::npos);
  // A terminal without the set shows ASCII in their place.
  EXPECT_NE(Present(*PainterOn(AddressOnlyTerminal(), 80, 25, false), screen).find("+T-"),
            std::string::npos);
}

TEST(TerminalPainterTest, TheLastCellOfATerminalThatWrapsAtOnceIsNeverWritten) {
  Capabilities caps = AddressOnlyTerminal();
  caps.AutoMargin = true;  // and no late wrap: writing there would scroll the screen
  auto painter = PainterOn(caps);
  TextScreen screen;
  screen.Write(79, 25, "PQ", 0x07);
  const std::string bytes = Present(*painter, screen);
  EXPECT_NE(bytes.find('P'), std::string::npos);
  EXPECT_EQ(bytes.find('Q'), std::string::npos);
}

TEST(TerminalPainterTest, ATooSmallTerminalShowsWhatFitsAndAMessage) {
  auto painter = PainterOn(TmuxTerminal(), 60, 20);
  TextScreen screen = Well(7);
  screen.Write(61, 1, "W", 0x07);  // beyond the terminal's width
  const std::string bytes = Present(*painter, screen);
  const size_t message = bytes.find(" trivel: make the window at least 80x25 (it is 60x20) ");
  ASSERT_NE(message, std::string::npos);
  EXPECT_NE(bytes.rfind("\033[20;1H\033[7m", message), std::string::npos) << "reversed, on row 20";
  EXPECT_NE(bytes.find("TRIVEL"), std::string::npos);
  EXPECT_EQ(bytes.find('W'), std::string::npos);
  EXPECT_EQ(Present(*painter, screen), "");

  painter->SetSize(80, 25);
  EXPECT_EQ(Present(*painter, screen).rfind("\033[m\017\033[H\033[J", 0), 0u);
}

TEST(TerminalPainterTest, AnySizeUpToTheLargestATerminalReportsPaintsTheSame) {
  // Wider than the screen, the rows end before the margin: all sizes paint alike,
  // and a step sends what it sends at 80x25.
  auto usual = PainterOn(TmuxTerminal());
  Present(*usual, Well(7));
  const std::string step = Present(*usual, Well(8));
  auto wider = PainterOn(TmuxTerminal(), 81, 26);
  const std::string first = Present(*wider, Well(7));
  const uint16_t sizes[][2] = {{2000, 1000}, {65535, 65535}};
  for (const auto& size : sizes) {
    auto painter = PainterOn(TmuxTerminal(), size[0], size[1]);
    EXPECT_EQ(Present(*painter, Well(7)), first) << size[0] << "x" << size[1];
    EXPECT_EQ(Present(*painter, Well(8)), step) << size[0] << "x" << size[1];
  }
}

TEST(TerminalPainterTest, GivingBackResetsAndPlacesTheCursorAndLeavesThePictureAlone) {
  // Worked out for every cursor place a present leaves, for a crash to send.
  auto painter = PainterOn(Vt100Terminal());
  TextScreen screen = Well(7);
  Present(*painter, screen);
  char storage[64];
  TerminalBytes bytes(storage, sizeof storage);
  painter->GiveBack(bytes, 13, 20);
  EXPECT_EQ(std::string(bytes.View()), "\033[m\017\033[20;13H");
  EXPECT_EQ(Present(*painter, screen), "") << "the painter no longer knows what it shows";
}

}  // namespace
