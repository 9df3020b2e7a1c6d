// The one wait on the terminal, as the build chose it (ppoll, or select() and a
// pipe): signals end it at once, also one that came just before it, and come in
// nowhere else. The handlers are installed for the whole process, so these tests
// have an executable of their own.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "terminal_signals.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto Patience = std::chrono::seconds(2);  // a wait no signal ends lasts this long
constexpr auto AtOnce = std::chrono::milliseconds(500);

struct NoteCase {
  std::string Name;
  int Signal;
  volatile sig_atomic_t SignalNotes::*Note;
  int Want;  // the note's value once taken
};

std::vector<NoteCase> NoteCases() {
  std::vector<NoteCase> cases = {
      {"SIGINT", SIGINT, &SignalNotes::Break, 1},
      {"SIGTSTP", SIGTSTP, &SignalNotes::Suspend, 1},
      {"SIGWINCH", SIGWINCH, &SignalNotes::Resize, 1},
      {"SIGCONT", SIGCONT, &SignalNotes::Resume, 1},
      {"SIGTERM", SIGTERM, &SignalNotes::Quit, SIGTERM},
      {"SIGHUP", SIGHUP, &SignalNotes::Quit, SIGHUP},
      {"SIGUSR1", SIGUSR1, &SignalNotes::Quit, SIGUSR1},
  };
#ifdef SIGRTMAX
  cases.push_back({"SIGRTMIN", SIGRTMIN, &SignalNotes::Quit, SIGRTMIN});
  cases.push_back({"SIGRTMAX", SIGRTMAX, &SignalNotes::Quit, SIGRTMAX});
#endif
  return cases;
}

void NoGiveBack() {}

class TerminalWaitTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(OpenWait(), nullptr);
    InstallSignalHandlers(NoGiveBack);
  }

  void SetUp() override {
    ASSERT_EQ(pipe(Keys), 0);
    Notes = SignalNotes{};
  }
  void TearDown() override {
    close(Keys[0]);
    close(Keys[1]);
    Notes = SignalNotes{};
  }

  // Waits on the empty end of the pipe, as the game on a terminal with no key typed.
  // The result, and how long it took.
  std::pair<int, Clock::duration> Wait(bool signals = true, Clock::duration limit = Patience) {
    pollfd keys{Keys[0], POLLIN, 0};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit);
    const timespec timeout{static_cast<time_t>(seconds.count()),
                           static_cast<long>((limit - seconds) / std::chrono::nanoseconds(1))};
    const auto start = Clock::now();
    const int result =
        signals ? WaitOnTerminal(&keys, 1, &timeout) : WaitWithoutSignals(&keys, 1, &timeout);
    return {result, Clock::now() - start};
  }

  int Keys[2] = {-1, -1};  // a pipe that stands for the terminal: the test types into [1]
};

TEST_F(TerminalWaitTest, ASignalRaisedJustBeforeTheWaitEndsItAtOnce) {
  for (const NoteCase& c : NoteCases()) {
    Notes = SignalNotes{};
    raise(c.Signal);
    EXPECT_EQ(Notes.*c.Note, 0) << c.Name << " came in outside the wait";
    const auto [result, took] = Wait();
    EXPECT_LT(took, AtOnce) << c.Name << " did not end the wait";
    EXPECT_LE(result, 0) << c.Name;
    EXPECT_EQ(Notes.*c.Note, c.Want) << c.Name;
  }
}

TEST_F(TerminalWaitTest, ASignalDuringTheWaitEndsIt) {
  // The other thread blocks the noted signals too, so only the wait lets it in.
  std::thread sender([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(getpid(), SIGWINCH);
  });
  const auto [result, took] = Wait();
  sender.join();
  EXPECT_LT(took, AtOnce);
  EXPECT_LE(result, 0);
  EXPECT_EQ(Notes.Resize, 1);
}

TEST_F(TerminalWaitTest, AKeyEndsTheWaitAndTheDeadlineDoes) {
  ASSERT_EQ(write(Keys[1], "x", 1), 1);
  const auto [typed, typedTook] = Wait();
  EXPECT_EQ(typed, 1);
  EXPECT_LT(typedTook, AtOnce);

  char key;
  ASSERT_EQ(read(Keys[0], &key, 1), 1);
  const auto limit = std::chrono::milliseconds(60);
  const auto [none, noneTook] = Wait(true, limit);
  EXPECT_EQ(none, 0);
  EXPECT_GE(noneTook, limit);
  EXPECT_LT(noneTook, limit + AtOnce);
}

TEST_F(TerminalWaitTest, TheWaitWithoutSignalsLetsNoneIn) {
  raise(SIGUSR2);
  const auto limit = std::chrono::milliseconds(60);
  const auto [result, took] = Wait(false, limit);
  EXPECT_EQ(result, 0);
  EXPECT_GE(took, limit);
  EXPECT_EQ(Notes.Quit, 0);
  TakePendingSignals();
  EXPECT_EQ(Notes.Quit, SIGUSR2);
}

TEST_F(TerminalWaitTest, PendingSignalsAreTakenTogetherWithoutAWait) {
  // A game too busy to wait still learns of each signal, one of them no hiding another.
  for (int again = 0; again < 3; ++again) raise(SIGWINCH);
  raise(SIGINT);
  raise(SIGTERM);
  TakePendingSignals();
  EXPECT_EQ(Notes.Resize, 1);
  EXPECT_EQ(Notes.Break, 1);
  EXPECT_EQ(Notes.Quit, SIGTERM);
  // and none is left to end a wait
  const auto limit = std::chrono::milliseconds(60);
  EXPECT_EQ(Wait(true, limit).first, 0);
}

}  // namespace
