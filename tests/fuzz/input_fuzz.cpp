// libFuzzer entry: every input drives both the keyboard and the text screen.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzKeyboard(data, size);
  FuzzTextScreen(data, size);
  return 0;
}
