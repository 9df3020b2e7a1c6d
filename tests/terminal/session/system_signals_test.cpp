#include "system_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <set>

namespace {

std::set<int> Listed() {
  SystemSignal signals[MostSignals];
  const size_t count = SystemSignals(signals);
  std::set<int> numbers;
  for (size_t index = 0; index < count; ++index) {
    EXPECT_TRUE(numbers.insert(signals[index].Number).second)
        << signals[index].Number << " is listed twice";
  }
  return numbers;
}

// The C library refuses to let a program catch what it keeps for itself (glibc's 32
// and 33), and the system refuses SIGKILL and SIGSTOP.
bool Catchable(int signal) {
  struct sigaction now {};
  return signal != SIGKILL && signal != SIGSTOP && sigaction(signal, nullptr, &now) == 0;
}

TEST(SystemSignalsTest, EverySignalAProgramMayCatchUpToTheHighestAndNoOther) {
  const std::set<int> listed = Listed();
  for (int signal : listed) EXPECT_TRUE(Catchable(signal)) << signal << " cannot be caught";
  // Up to the highest, every signal a program may catch is listed.
  for (int signal = 1; signal <= SIGRTMAX; ++signal) {
    if (Catchable(signal)) {
      EXPECT_EQ(listed.count(signal), 1u) << signal << " is missing";
    }
  }
}

}  // namespace
