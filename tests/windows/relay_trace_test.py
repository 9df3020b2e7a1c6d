#!/usr/bin/env python3
"""What trivel.exe asks of Windows, from wine's relay trace of its own calls
(WINEDEBUG=+timestamp,+relay; the prefix narrows it to the game, wine_prefix.cmake):

  * at start it asks for Ctrl-C to be delivered (SetConsoleCtrlHandler(NULL, FALSE))
    before it takes it, so that a game started with Ctrl-C ignored (a new process
    group, start /b) still ends with 255 on it: wine 8 delivers no Ctrl-C to a new
    process group at all, so the call is what can be checked;
  * the tone, Beep(300, 25), begins within the game's 25 ms pause, not after it. (Its
    end cannot be seen: wine's Beep rings the terminal's bell and returns at once.)"""

import os
import shutil
import tempfile
import time

import wine_case
from relay_trace import RELAY, calls, word
from terminal_case import gem_look
from wine_case import WineCase


class TracedCase(WineCase):
    def start_traced(self):
        folder = tempfile.mkdtemp(prefix="trivel-relay-")
        self.addCleanup(shutil.rmtree, folder, True)
        self.trace = os.path.join(folder, "trace")
        term = self.start(trace=self.trace, debug=RELAY)
        self.wait_picture(term)
        return term

    def main_thread(self, made):
        """The thread that set the game up."""
        return next(call.thread for call in made if call.name == "SetConsoleCtrlHandler")


class CtrlHandlerTest(TracedCase):
    def test_ctrl_c_is_asked_for_before_it_is_taken(self):
        term = self.start_traced()
        term.send("Escape")
        self.assert_exit(term, 2)
        made = calls(self.trace)
        handlers = [call for call in made if call.name == "SetConsoleCtrlHandler"]
        self.assertGreaterEqual(len(handlers), 2, handlers)
        self.assertEqual([word(argument) for argument in handlers[0].arguments], [0, 0],
                         "first Ctrl-C delivered again, whatever the game inherited")
        self.assertEqual(word(handlers[0].result), 1)
        self.assertEqual(word(handlers[1].arguments[1]), 1, "then the game's handler")
        first_write = next(i for i, call in enumerate(made) if call.name == "WriteConsoleOutputW")
        self.assertLess(made.index(handlers[1]), first_write, "both before the first picture")


class ToneInPauseTest(TracedCase):
    def drop_until_a_tone(self, term):
        """Drops every piece at once in column 3, as the game-over test does, until the
        trace shows a tone: a landing that clears a line, or the game's end."""
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            with open(self.trace, errors="replace") as trace:
                if "Call KERNEL32.Beep(" in trace.read():
                    return
            screen = term.screen()
            if gem_look(screen.cell(19, 3)) in self.kind.gems:
                if gem_look(screen.cell(19, 7)) not in self.kind.gems:
                    term.send("Down", "Down")
                term.wait(lambda: gem_look(term.screen().cell(19, 3)) not in self.kind.gems,
                          "the piece to leave row 3", timeout=3)
            time.sleep(0.05)
        self.fail(f"no tone within a minute:\n{term.screen().plain()}")

    def test_the_tone_begins_within_its_pause(self):
        term = self.start_traced()
        self.drop_until_a_tone(term)
        time.sleep(0.5)   # the pause is long over
        term.send("Escape")   # ends the game in play or after its end alike
        term.wait_text("EXIT=")
        made = calls(self.trace)
        main = self.main_thread(made)
        beep = next(call for call in made if call.name == "Beep")
        self.assertEqual([word(argument) for argument in beep.arguments], [300, 25],
                         "300 Hz for 25 ms")
        self.assertNotEqual(beep.thread, main, "on a thread of the pool: the game pauses meanwhile")
        # The game asks for the tone, then pauses: its next wait is the pause.
        asked = max(i for i, call in enumerate(made)
                    if call.thread == main and call.name == "TrySubmitThreadpoolCallback"
                    and call.time <= beep.time)
        pause = next(call for call in made[asked:]
                     if call.thread == main and call.name == "WaitForMultipleObjects")
        self.assertIn(word(pause.arguments[3]), range(20, 26), f"a 25 ms pause: {pause}")
        self.assertIsNotNone(pause.returned)
        self.assertLessEqual(made[asked].time, beep.time)
        self.assertLessEqual(beep.time, pause.returned,
                             f"the tone began at {beep.time}, the pause {pause.time} to "
                             f"{pause.returned}")


if __name__ == "__main__":
    wine_case.main()
