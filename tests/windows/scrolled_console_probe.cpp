// A player's console with a long history, scrolled back while the game plays: this
// program gives its console a buffer of 300 rows, fills the first 270 with lines of
// history, puts the window on the last 30 and starts the game there, in the same
// console. Once the game shows, it scrolls the window up into the history (as the
// mouse wheel does), lets the game play on, presses Esc and reads the buffer back.
// What it saw goes to a report file, one finding a line:
//   game_row R        the buffer row where the game's top row showed first (-1: never)
//   history_during N  rows of history that differed from before while scrolled
//   history_after N   rows of history that differed from before after the exit
//   cursor C R        the cursor's buffer cell after the exit
//   exit_code X       the game's exit status
//   title_during T    the console's title while the game played (this program's before)
//   title_after T     the console's title after the exit
//   changed R: TEXT   each history row that differed, as it read then
//
//   scrolled_console_probe.exe GAME.exe REPORT
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr SHORT Width = 120, Height = 300;  // the console's buffer
constexpr SHORT WindowRows = 30;            // the window's height
constexpr SHORT HistoryRows = Height - WindowRows;
constexpr SHORT ScrolledTop = 100;  // the window's top row once scrolled back

HANDLE Out = GetStdHandle(STD_OUTPUT_HANDLE);

std::wstring HistoryLine(int row) {
  wchar_t text[Width + 1];
  std::swprintf(text, Width + 1, L"history line %03d of the shell before the game", row);
  return text;
}

// The characters of buffer row `row`, read back from the console.
std::wstring ReadRow(SHORT row) {
  std::vector<CHAR_INFO> cells(Width);
  SMALL_RECT area{0, row, Width - 1, row};
  if (!ReadConsoleOutputW(Out, cells.data(), COORD{Width, 1}, COORD{0, 0}, &area)) return L"?";
  std::wstring text;
  for (const CHAR_INFO& cell : cells) text += cell.Char.UnicodeChar;
  return text;
}

std::vector<std::wstring> ReadHistory() {
  std::vector<std::wstring> rows;
  for (SHORT row = 0; row < HistoryRows; ++row) rows.push_back(ReadRow(row));
  return rows;
}

void ReportChanges(FILE* report, const char* name, const std::vector<std::wstring>& before) {
  const std::vector<std::wstring> now = ReadHistory();
  int changed = 0;
  for (size_t row = 0; row < now.size(); ++row) changed += now[row] != before[row];
  std::fprintf(report, "%s %d\n", name, changed);
  for (size_t row = 0; row < now.size(); ++row)
    if (now[row] != before[row]) std::fprintf(report, "changed %zu: %ls\n", row, now[row].c_str());
}

// The buffer row from `from` on where a row starting with the game's title frame
// shows, or -1.
int FindGame(SHORT from) {
  for (SHORT row = from; row < Height; ++row)
    if (ReadRow(row).find(L"TRIVEL") != std::wstring::npos) return row;
  return -1;
}

void ReportTitle(FILE* report, const char* name) {
  wchar_t title[256] = {};
  GetConsoleTitleW(title, 256);
  std::fprintf(report, "%s %ls\n", name, title);
}

void PressEscape() {
  INPUT_RECORD keys[2] = {};
  for (int i = 0; i < 2; ++i) {
    keys[i].EventType = KEY_EVENT;
    KEY_EVENT_RECORD& key = keys[i].Event.KeyEvent;
    key.bKeyDown = i == 0;
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = VK_ESCAPE;
    key.wVirtualScanCode = 1;
    key.uChar.UnicodeChar = 0x1b;
  }
  DWORD written = 0;
  WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), keys, 2, &written);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  FILE* report = _wfopen(argv[2], L"w");
  if (!report) return 2;
  if (!SetConsoleScreenBufferSize(Out, COORD{Width, Height})) {
    std::fprintf(report, "error buffer size %lu\n", GetLastError());
    return 1;
  }
  for (SHORT row = 0; row < HistoryRows; ++row) {
    const std::wstring line = HistoryLine(row);
    DWORD written = 0;
    WriteConsoleOutputCharacterW(Out, line.c_str(), static_cast<DWORD>(line.size()), COORD{0, row},
                                 &written);
  }
  SMALL_RECT bottom{0, HistoryRows, Width - 1, Height - 1};
  SetConsoleWindowInfo(Out, TRUE, &bottom);
  SetConsoleCursorPosition(Out, COORD{0, HistoryRows});
  SetConsoleTitleW(L"history");
  const std::vector<std::wstring> before = ReadHistory();

  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION game{};
  if (!CreateProcessW(argv[1], command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                      &game)) {
    std::fprintf(report, "error start %lu\n", GetLastError());
    return 1;
  }
  int gameRow = -1;
  for (int look = 0; look < 200 && gameRow < 0; ++look) {
    Sleep(100);
    gameRow = FindGame(HistoryRows);
  }
  std::fprintf(report, "game_row %d\n", gameRow);

  SMALL_RECT scrolled{0, ScrolledTop, Width - 1, ScrolledTop + WindowRows - 1};
  SetConsoleWindowInfo(Out, TRUE, &scrolled);
  Sleep(2500);  // more than the game's look at the window each second, and a few steps
  ReportChanges(report, "history_during", before);
  ReportTitle(report, "title_during");

  PressEscape();
  WaitForSingleObject(game.hProcess, 10000);
  DWORD code = 0;
  GetExitCodeProcess(game.hProcess, &code);
  ReportChanges(report, "history_after", before);
  ReportTitle(report, "title_after");
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(Out, &info);
  std::fprintf(report, "cursor %d %d\n", info.dwCursorPosition.X, info.dwCursorPosition.Y);
  std::fprintf(report, "exit_code %lu\n", code);
  std::fclose(report);
  return 0;
}
