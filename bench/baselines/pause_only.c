/* The least a program can be: it only waits. Its peak resident memory is the
   floor under every other figure of memory. */
#include <unistd.h>

int main(void) {
  pause();
  return 0;
}
