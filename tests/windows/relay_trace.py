"""wine's relay trace of trivel.exe's calls (WINEDEBUG=+relay, narrowed to the game by
the prefix's settings, wine_prefix.cmake), read back as the calls of KERNEL32 the game
made, with when each began and returned. For wine, not Windows: this is how wine
shows what a program asks of the system."""

import re
from typing import NamedTuple

RELAY = "-all,+timestamp,+relay"
# 1557.806:0024:Call KERNEL32.Beep(0000012c,00000019) ret=...
#      ...:0024:Ret  KERNEL32.Beep() retval=00000001 ret=...
LINE = re.compile(r"^(\d+\.\d+):([0-9a-f]+):(Call|Ret) +KERNEL32\.(\w+)\((.*?)\)"
                  r"(?: retval=([0-9a-f]+))?")


def word(argument):
    """An argument of 32 bits as the game passed it: the trace prints the whole 64-bit
    register, whose upper half a DWORD leaves undefined."""
    return int(argument.split()[0], 16) & 0xFFFF_FFFF


class Call(NamedTuple):
    time: float       # seconds, when it was called
    thread: str
    name: str
    arguments: list   # as the trace prints them
    returned: float   # seconds, when it returned (None: it had not)
    result: str


def calls(path):
    """The game's calls of KERNEL32, in the order they were made."""
    made, open_calls = [], {}
    with open(path, errors="replace") as trace:
        for line in trace:
            match = LINE.match(line)
            if not match:
                continue
            at, thread, kind, name, arguments, result = match.groups()
            if kind == "Call":
                open_calls.setdefault((thread, name), []).append(len(made))
                made.append(Call(float(at), thread, name, arguments.split(","), None, None))
            elif open_calls.get((thread, name)):
                index = open_calls[thread, name].pop()
                made[index] = made[index]._replace(returned=float(at), result=result)
    return made
