// The keyboard buffer: keystrokes in typing order, at most Capacity of them.
#include "keyboard.h"

#include <gtest/gtest.h>

namespace {

// Eight pushes beyond Capacity are dropped, so the oldest keys survive. One Pop then frees a
// single place for the extended key, and the drain finds Capacity - 1 old keys followed by that
// one.
TEST(KeyboardTest, AFullBufferDropsNewKeysAndAFreedPlaceTakesOneMore) {
  Keyboard keyboard;
  for (size_t i = 0; i < Keyboard::Capacity + 8; ++i)
    keyboard.Push({static_cast<uint8_t>('!' + i), 0});
  Keystroke key;
  ASSERT_TRUE(keyboard.Pop(key));
  EXPECT_EQ(key, (Keystroke{'!', 0}));
  keyboard.Push({0, 72});  // past the ring's end
  size_t popped = 0;
  Keystroke last;
  while (keyboard.Pop(key)) {
    if (popped == 0) {
      // The second key pushed is '!' + 1, so the order survived the overflow.
      EXPECT_EQ(key, (Keystroke{'"', 0}));
    }
    last = key;
    ++popped;
  }
  EXPECT_EQ(popped, Keyboard::Capacity);
  EXPECT_EQ(last, (Keystroke{0, 72}));
  EXPECT_TRUE(keyboard.Empty());
}

TEST(KeyboardTest, FlushDiscardsEveryWaitingKey) {
  Keyboard keyboard;
  keyboard.Push({'a', 0});
  keyboard.Push({0, 75});
  keyboard.Flush();
  Keystroke key;
  EXPECT_FALSE(keyboard.Pop(key));
  // A push after the flush must come out first, not behind leftovers.
  keyboard.Push({'b', 0});
  ASSERT_TRUE(keyboard.Pop(key));
  EXPECT_EQ(key, (Keystroke{'b', 0}));
}

}  // namespace
