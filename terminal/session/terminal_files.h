// Open the game's own descriptions of its terminal, one for input and one for output,
// both non-blocking. Opened anew from the terminal's name, so that their
// O_NONBLOCK is the game's alone: the shell's description, shared through standard
// input and output, is never changed, and a tty another program left non-blocking
// changes nothing here.
#pragma once

#include <unistd.h>

struct TerminalFiles {
  int In = STDIN_FILENO;              // reads the terminal on standard input
  int Out = STDOUT_FILENO;            // writes the terminal on standard output
  bool Borrowed[2] = {false, false};  // standard input or output is used itself ...
  int FoundFlags[2] = {-1, -1};       // ... and its flags while borrowed, -1 when returned
};

// Opens both, once. Where a terminal cannot be opened by its name, or only at a
// descriptor the wait cannot watch, the standard descriptor itself is borrowed: made
// non-blocking until ReturnTerminalFiles.
void OpenTerminalFiles(TerminalFiles& files);

// Puts back the flags of a standard descriptor that had to be borrowed. Safe in a
// signal handler and more than once.
void ReturnTerminalFiles(TerminalFiles& files);

// Borrows again what ReturnTerminalFiles gave back, after a stop.
void BorrowTerminalFilesAgain(TerminalFiles& files);
