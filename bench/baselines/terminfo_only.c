/* Loads the terminal's terminfo entry with setupterm and waits: the memory any
   program that takes its escape sequences from terminfo pays. */
#include <stdio.h>
#include <term.h>
#include <unistd.h>

int main(void) {
  int error = 0;
  if (setupterm(NULL, 1, &error) != 0) return 1; /* OK is a curses name */
  /* one visible byte, so that the measuring script sees the program has started */
  if (write(1, " \r", 2) != 2) return 1;
  pause();
  return 0;
}
