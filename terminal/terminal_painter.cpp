/*
 * Keeps a curses window in step with the PC text screen. Open starts curses, settles the terminal
 * modes and picks the palette; each Paint then compares the screen with its copy of the last one,
 * draws the cells that differ and lets one refresh send them. Whole overrides that comparison
 * after Open, Suspend and Resize, when the terminal may show something else. Each cursor change
 * also hands the signal code new reset bytes, ready before any crash. Until Open succeeds, and
 * again after Close, painting, suspending, resuming and resizing do nothing.
 */
#include "terminal_painter.h"

#include <ncurses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "terminal_signals.h"

namespace {

const char* Capability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives null for an absent capability and -1 for a name that is no string capability;
  // both become "", so callers need only test the first character.
  return value == nullptr || value == reinterpret_cast<char*>(-1) ? "" : value;
}

// A capability without its padding ("$<5>"), which only tputs understands: the
// crash handler writes these bytes as they are.
std::string WithoutPadding(const char* text) {
  std::string bare;
  for (const char* at = text; *at != '\0'; ++at) {
    // "ab$<5>c" gives "abc": `at` jumps to the '>' and the loop steps past it. A "$<" that is
    // never closed is kept as text.
    const char* end = at[0] == '$' && at[1] == '<' ? std::strchr(at, '>') : nullptr;
    if (end != nullptr)
      at = end;
    else
      bare += *at;
  }
  return bare;
}

// curses sends the switch to the alternate screen with its first refresh; emptying
// the capabilities and undoing the switch at once keeps the picture after exit.
void StayOnMainScreen() {
  char* enter = tigetstr("smcup");
  char* leave = tigetstr("rmcup");
  std::string undo;
  if (leave != nullptr && leave != reinterpret_cast<char*>(-1)) {
    undo = leave;
    // tigetstr points into the loaded entry itself, so this changes what curses will send; the
    // copy in `undo` must be taken first.
    leave[0] = '\0';
  }
  if (enter != nullptr && enter != reinterpret_cast<char*>(-1)) enter[0] = '\0';
  refresh();
  if (!undo.empty()) putp(undo.c_str());
  std::fflush(stdout);
  clearok(curscr, TRUE);
}

// Ctrl-S and Ctrl-Q are keys, not flow control.
void FlowControlOff() {
  termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
}

Palette SetUpColours() {
  if (!has_colors() || start_color() == ERR) return Palette::None;
  Palette kind = Palette::None;
  if (COLORS >= 16 && COLOR_PAIRS >= 256)
    kind = Palette::Sixteen;
  else if (COLORS >= 8 && COLOR_PAIRS >= 64)
    kind = Palette::Eight;
  else
    return kind;
  const int colours = kind == Palette::Sixteen ? 16 : 8;
  for (int fore = 0; fore < colours; ++fore)
    for (int back = 0; back < colours; ++back) {
      const int16_t pair = PairOf(static_cast<uint8_t>(fore), static_cast<uint8_t>(back), kind);
      // Pair 0 is the terminal's default and init_pair cannot set it.
      if (pair != 0) init_pair(pair, static_cast<short>(fore), static_cast<short>(back));
    }
  return kind;
}

chtype LineChar(const CellLook& look) {
  switch (look.Line) {
    case LineGlyph::Vertical: return ACS_VLINE;
    case LineGlyph::Horizontal: return ACS_HLINE;
    case LineGlyph::UpperLeft: return ACS_ULCORNER;
    case LineGlyph::UpperRight: return ACS_URCORNER;
    case LineGlyph::LowerLeft: return ACS_LLCORNER;
    case LineGlyph::LowerRight: return ACS_LRCORNER;
    case LineGlyph::TeeLeft: return ACS_LTEE;
    case LineGlyph::TeeRight: return ACS_RTEE;
    case LineGlyph::TeeUp: return ACS_BTEE;
    case LineGlyph::TeeDown: return ACS_TTEE;
    case LineGlyph::Cross: return ACS_PLUS;
    case LineGlyph::Shade: return ACS_CKBOARD;
    case LineGlyph::None: break;
  }
  // Without the cast, a negative char would spread its sign into the attribute bits of the chtype.
  return static_cast<unsigned char>(look.Ascii);
}

}  // namespace

bool TerminalPainter::Open(bool utf8) {
  use_tioctl(TRUE);  // the terminal's own size, not LINES and COLUMNS from the environment
  if (newterm(nullptr, stdout, stdin) == nullptr) return false;
  IsOpen = true;
  Utf8 = utf8;
  StayOnMainScreen();
  // Until its first endwin, curses flushes after every cursor move, so a paint went
  // out in one write per move. Ended now, before any picture, the first paint takes
  // the terminal back and each paint after it is a single write.
  endwin();
  typeahead(-1);  // nor does a paint poll the keyboard: the device reads the keys
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  FlowControlOff();
  // Saves the modes for Resume to put back, so it must follow every mode change above.
  def_prog_mode();
  Kind = SetUpColours();
  Whole = true;
  NoteCursor(1, 1);
  return true;
}

// Asks terminfo without starting curses. An absent number comes back negative, which makes the
// result false with the sizes already overwritten.
bool TerminalPainter::ExpectedSize(int& width, int& height) {
  use_tioctl(TRUE);  // as Open does
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  width = tigetnum("cols");
  height = tigetnum("lines");
  del_curterm(cur_term);
  return width > 0 && height > 0;
}

bool TerminalPainter::BigEnough() const { return LINES >= ScreenRows && COLS >= ScreenColumns; }

void TerminalPainter::DrawCell(int column, int row, Cell cell) {
  // Positions count from 1, those of curses from 0. On a terminal 60 columns wide, column 60 is
  // drawn at 59 and column 61 is dropped.
  if (row > LINES || column > COLS) return;
  const CellLook look = LookOf(cell, Kind);
  const attr_t attrs = (look.Bold ? A_BOLD : A_NORMAL) | (look.Reverse ? A_REVERSE : A_NORMAL);
  const int16_t pair = PairOf(look.Fore, look.Back, Kind);
  if (Utf8) {
    const wchar_t text[2] = {static_cast<wchar_t>(look.Glyph), L'\0'};
    cchar_t styled;
    setcchar(&styled, text, attrs, pair, nullptr);
    mvadd_wch(row - 1, column - 1, &styled);
  } else {
    mvaddch(row - 1, column - 1, LineChar(look) | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
  }
}

// Builds the crash bytes now because the handler cannot allocate or call terminfo. cup takes the
// row first, from 0.
void TerminalPainter::NoteCursor(uint8_t column, uint8_t row) {
  PaintedColumn = column;
  PaintedRow = row;
  std::string reset = WithoutPadding(Capability("sgr0"));
  reset += WithoutPadding(Capability("cnorm"));
  const char* place = Capability("cup");
  if (*place) reset += WithoutPadding(tiparm(place, row - 1, column - 1));
  SetCrashReset(reset.data(), reset.size());
}

void TerminalPainter::Paint(const TextScreen& screen) {
  if (!IsOpen) return;
  bool changed = Whole;
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 1; column <= ScreenColumns; ++column) {
      const size_t index = static_cast<size_t>((row - 1) * ScreenColumns + column - 1);
      if (!Whole && screen.Cells[index] == Painted[index]) continue;
      DrawCell(column, row, screen.Cells[index]);
      changed = true;
    }
  // Cells beyond a small terminal's edge are recorded too, though not drawn; Resize sets Whole, so
  // they appear once there is room.
  Painted = screen.Cells;
  Whole = false;
  if (screen.CursorColumn != PaintedColumn || screen.CursorRow != PaintedRow) {
    NoteCursor(screen.CursorColumn, screen.CursorRow);
    changed = true;
  }
  if (changed) {
    // Drawn after the cells, since it covers part of the bottom line that they may just have
    // repainted.
    if (!BigEnough()) {
      char message[96];
      std::snprintf(message, sizeof message, " trivel needs 80x25, this terminal is %dx%d ", COLS,
                    LINES);
      attrset(A_REVERSE);
      mvaddnstr(LINES - 1, 0, message, COLS);
      attrset(A_NORMAL);
    }
    move(screen.CursorRow - 1, screen.CursorColumn - 1);
    refresh();
  }
  // After the refresh, so the bell sounds once the picture is out.
  if (Bell) {
    beep();
    Bell = false;
  }
}

void TerminalPainter::Suspend() {
  if (!IsOpen) return;
  endwin();
  std::fflush(stdout);
  // Whoever has the terminal meanwhile may write on it, so the next paint must trust nothing
  // shown.
  clearok(curscr, TRUE);
  Whole = true;
}

void TerminalPainter::Resume() {
  if (IsOpen) reset_prog_mode();
}

void TerminalPainter::Resize() {
  if (!IsOpen) return;
  winsize size{};
  // If the size cannot be read or is zero, curses keeps the one it has.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  // Empties the curses window as well, or an old size notice outside the 80x25 cells would stay.
  erase();
  clearok(curscr, TRUE);
  Whole = true;
}

void TerminalPainter::Close(uint8_t cursorColumn, uint8_t cursorRow) {
  if (!IsOpen) return;
  IsOpen = false;
  endwin();
  const char* place = Capability("cup");
  // Sent after endwin, which moves the cursor itself. putp handles padding, so none is stripped
  // here.
  if (*place) putp(tiparm(place, cursorRow - 1, cursorColumn - 1));
  std::fflush(stdout);
}
