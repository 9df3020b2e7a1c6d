/* A coloured ncursesw screen: the memory and the bytes of the curses screen layer.
   "hold" paints every cell and waits; "bytes" then changes one cell per refresh,
   pair 1 -> 2 -> 3 -> 4 (the last with the same foreground), then refreshes once
   with nothing changed. */
#include <curses.h>
#include <locale.h>
#include <string.h>
#include <unistd.h>

static void change_one_cell(int pair) {
  usleep(200000);
  mvaddch(10, 40, ' ' | COLOR_PAIR(pair));
  move(19, 12);
  refresh();
}

int main(int argc, char** argv) {
  setlocale(LC_ALL, "");
  if (newterm(NULL, stdout, stdin) == NULL) return 1;
  cbreak();
  noecho();
  nonl();
  start_color();
  init_pair(1, 9, 9);
  init_pair(2, 10, 10);
  init_pair(3, 0, 9);
  init_pair(4, 0, 10);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) mvaddch(y, x, ' ' | COLOR_PAIR(1 + (x + y) % 2));
  move(19, 12);
  refresh();
  if (argc > 1 && strcmp(argv[1], "bytes") == 0) {
    for (int pair = 2; pair <= 4; ++pair) change_one_cell(pair);
    usleep(200000);
    refresh();
    usleep(200000);
  } else {
    pause();
  }
  endwin();
  return 0;
}
