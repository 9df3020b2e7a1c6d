/* The CPU of waking up at all: sleeps in poll for one descent step COUNT times and
   writes BYTES to the terminal after each, as the game does for a step.
   Usage: wake_floor COUNT MS BYTES */
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  int count = atoi(argv[1]);
  int ms = atoi(argv[2]);
  size_t bytes = (size_t)atoi(argv[3]);
  char text[512];
  if (bytes > sizeof text) bytes = sizeof text;
  memset(text, ' ', sizeof text);
  memcpy(text, "\033[10;19H", 8);
  usleep(300000);
  for (int k = 0; k < count; ++k) {
    struct pollfd input = {0, POLLIN, 0};
    if (poll(&input, 1, ms) != 0) return 1;
    if (write(1, text, bytes) != (ssize_t)bytes) return 1;
  }
  sleep(2);
  return 0;
}
